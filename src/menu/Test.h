#pragma once
// Debug actions for testing builds: wipe the store, or open every level. The panel shows only when the
// game settings switch debug actions on.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class FadeIn;

class Test : public bv::Behaviour {
public:
    bv::Ref<FadeIn> fade;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<Test>& m);

    void Awake() override;
    void DeleteteButton();
    void UnlockAllLevel(int level);

private:
    void UnlockAllLevelArg(const std::string& level);
};

}  // namespace Brawlvane
