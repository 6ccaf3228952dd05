#pragma once
// Plays one named sound where its object is when the object starts.
#include <string>

#include "engine/core/Component.h"

namespace Brawlvane {

class PlaySFXOnStart : public bv::Behaviour {
public:
    std::string sfx;

    void Start() override;
    void Fields(bv::FieldVisitor& f) override;
};

}  // namespace Brawlvane
