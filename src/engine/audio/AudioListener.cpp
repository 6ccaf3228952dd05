/*
 * Keeps the enabled listeners in one static list in the order they were enabled, and hears from
 * the last. Disabling that one hands over to the one before it; an empty list gives the default
 * pose.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(AudioListener);

// With an unrotated listener at (0, 0, 5), the point (1, 0, 7) becomes (1, 0, 2).
Vector3 ListenerPose::ToLocal(const Vector3& p) const {
    return Quaternion::Inverse(rotation) * (p - position);
}

std::vector<AudioListener*>& AudioListener::Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}

AudioListener* AudioListener::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

ListenerPose AudioListener::CurrentPose() {
    ListenerPose pose;
    if (AudioListener* l = Current()) {
        pose.position = l->transform()->position();
        pose.rotation = l->transform()->rotation();
    }
    return pose;
}

void AudioListener::OnEnable() { Enabled().push_back(this); }

void AudioListener::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace bv
