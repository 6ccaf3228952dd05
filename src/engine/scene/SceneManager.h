#pragma once
/// SceneManager: loads scene files of assets/scenes at the end of the frame or in the background.
#include <memory>
#include <string>

#include "engine/base/RunState.h"
#include "engine/core/Event.h"

namespace bv {

/// A background scene load. progress stops at 0.9 until allowSceneActivation is set; then the scene
/// becomes active at the start of a following frame and isDone turns true.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone() const { return done_; }
    /// True when the load failed (the error was logged; the current scene stays).
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    friend class AsyncLoads;
    std::string name_;
    bool done_ = false;
    bool failed_ = false;
    int stage_ = 0;
};

class SceneManager {
public:
    /// Replaces the active scene at the end of this frame. False (and an error line) when no such scene.
    static bool LoadScene(const std::string& name);
    /// Loads in the background; activation waits for allowSceneActivation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Loads right now (start-up and tests); false with the reason in error.
    static bool LoadSceneNow(const std::string& name, std::string& error);
    static bool SceneExists(const std::string& name);
    static std::string ScenePath(const std::string& name);
    static const std::string& GetActiveSceneName();

    /// Raised after a scene has become active, with its name.
    static inline Event<const std::string&> sceneLoaded;
};

inline const RunStateReset kSceneManagerRun{"SceneManager", [] { SceneManager::sceneLoaded.Clear(); }};

}  // namespace bv
