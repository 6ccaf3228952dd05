/*
 * Finds the scene's lighting settings by scanning the live objects on each call; once one is
 * found, the callback passes over the rest.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(RenderSettings);

RenderSettings* RenderSettings::current() {
    RenderSettings* found = nullptr;
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        if (found || !o->activeInHierarchy()) return;
        if (auto* s = o->GetComponent<RenderSettings>(); s && s->enabled()) found = s;
    });
    return found;
}

}  // namespace bv
