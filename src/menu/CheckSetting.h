#pragma once
// Keeps an audio source that does not play through the audio player in step with the sound switch.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class CheckSetting : public bv::Behaviour {
public:
    bv::Ref<bv::AudioSource> audio;

    void Fields(bv::FieldVisitor& f) override { f("audio", audio); }
    /// Also at once, so a source that plays on awake is not heard for a frame.
    void Awake() override { FixedUpdate(); }
    /// Muted unless the saved sound switch is exactly on.
    void FixedUpdate() override;
};

}  // namespace Brawlvane
