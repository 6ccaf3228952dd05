#pragma once
/// AudioListener: the ears of the scene, normally on the main camera; sources are heard from its pose.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bv {

/// Where sounds are heard from this frame.
struct ListenerPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    /// p in the listener's frame (+X right, +Y up, +Z ahead).
    Vector3 ToLocal(const Vector3& p) const;
};

class AudioListener : public Behaviour {
public:
    /// The listener enabled last, or null.
    static AudioListener* Current();
    /// The current listener's pose; the world origin when there is none.
    static ListenerPose CurrentPose();

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<AudioListener*>& Enabled();
};

}  // namespace bv
