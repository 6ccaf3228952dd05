#pragma once
// The launch scene's title: its animation starts loading the menu in the background, plays its "Out"
// part once the menu is ready and then lets the menu take over.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"

namespace Brawlvane {

class SplashScene : public bv::Behaviour {
public:
    static constexpr const char* kMenuScene = "SelectCharachter";

    bv::Ref<bv::Animator> _animator;
    std::shared_ptr<bv::AsyncOperation> asy;

    void Fields(bv::FieldVisitor& f) override { f("_animator", _animator); }
    static void Messages(bv::MessageTable<SplashScene>& m) {
        m.on("CallLoadScene", &SplashScene::CallLoadScene).on("GoToScene", &SplashScene::GoToScene);
    }

    void Start() override;
    /// Animation event: the menu loads in the background, held back from showing.
    void CallLoadScene();
    /// Animation event at the end of "Out": the loaded menu becomes the scene.
    void GoToScene();

private:
    bv::Routine WaitForMenu();
};

}  // namespace Brawlvane
