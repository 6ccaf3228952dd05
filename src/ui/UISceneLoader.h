#pragma once
// A scene change started by the in-level UI: loads the scene in the background while the UI (and its
// veil) stays up, then removes the UI once the new scene is in.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace bv {
class AsyncOperation;
class SceneObject;
}  // namespace bv

namespace Brawlvane {

class UISceneLoader : public bv::Behaviour {
public:
    std::string sceneName;
    std::shared_ptr<bv::AsyncOperation> operation;

    /// Starts loading `scene` for the UI under `uiRoot`; the UI root is destroyed when it has loaded.
    static UISceneLoader* Begin(bv::SceneObject* uiRoot, const std::string& scene);

    void Fields(bv::FieldVisitor& f) override;

private:
    bv::Routine Load();
};

}  // namespace Brawlvane
