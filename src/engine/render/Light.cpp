/*
 * Finds the light to render with and gives its direction from the object's transform.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(Light);

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::main() {
    Light* found = nullptr;
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        // Later objects are still visited but skipped once a light is found.
        if (found || !o->activeInHierarchy()) return;
        if (auto* l = o->GetComponent<Light>(); l && l->enabled()) found = l;
    });
    return found;
}

}  // namespace bv
