/*
 * Finds an active component by its registered type name, and passes shake requests to the main
 * camera's object as a message.
 */
#include "game/SceneServices.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/GameMessages.h"

namespace Brawlvane {

bv::Component* FindComponentByTypeName(std::string_view typeName) {
    bv::Component* found = nullptr;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        // The callback returns nothing, so after a match the remaining objects are still visited
        // but skipped here.
        if (found || !o->activeInHierarchy()) return;
        for (const auto& c : o->components())
            if (c->typeName() == typeName && !o->destroying()) {
                found = c.get();
                return;
            }
    });
    return found;
}

void ShakeCamera(float intensity) {
    if (bv::Camera* cam = bv::Camera::main()) cam->gameObject()->SendMessage(GameMessage::Shake, intensity);
}

}  // namespace Brawlvane
