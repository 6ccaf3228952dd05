/*
 * Turns a scene name into a running scene through three entry points that all end in Activate.
 * LoadSceneNow reads and activates within the call, LoadScene queues that same call with the
 * engine's cleanup step, and LoadSceneAsync hands the work to a system that advances it frame by
 * frame. Activate builds the objects twice, first in a throwaway scene and then in the real one,
 * so content errors show up before the running scene is replaced. Names are checked before a path
 * is opened, and failures of the two deferred routes go to the log and to
 * Resources::ReportContentError.
 */
#include "engine/scene/SceneManager.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/AssetFiles.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace bv {
namespace {

// A name must be a single path component: "level1" passes, while "a/b", "a\\b", "a..b" and the
// empty name are refused.
bool SafeSceneName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

/// Builds a parsed scene into a fresh scene; the old one is torn down only once the new one has loaded.
bool Activate(const std::string& name, const Json& j, std::string& error) {
    Engine& engine = Engine::Get();
    const Json* objects = nullptr;
    if (j.is_object() && j.contains("objects")) objects = &j["objects"];
    if (!objects) {
        error = SceneManager::ScenePath(name) + ": a scene file holds {\"objects\": [...]}";
        return false;
    }
    // Check the whole file into a dormant scene first, so a broken file never costs the running scene.
    {
        Scene probe(name, false);
        if (!SceneLoader::LoadObjects(*objects, probe, SceneManager::ScenePath(name), error)) return false;
        while (!probe.objects().empty()) engine.DestroyImmediate(probe.objects().back().get());
    }
    Scene& scene = engine.ReplaceActiveScene(name);
    if (!SceneLoader::LoadObjects(*objects, scene, SceneManager::ScenePath(name), error)) return false;
    Log::Info("scene loaded: {}", name);
    // Handlers run last, when the new scene is active and filled.
    SceneManager::sceneLoaded.Invoke(name);
    return true;
}

}  // namespace

/// Polls background loads at the start of each frame.
class AsyncLoads : public EngineSystem {
public:
    // Sharing ownership of op keeps a load going even if the caller drops its handle; json stays
    // empty until stage 0 has parsed the file.
    struct Load {
        std::shared_ptr<AsyncOperation> op;
        Json json;
    };
    std::vector<Load> loads;
    void OnFrameBegin() override;
};

// Joins the path without checking the name, so callers go through SceneExists before opening it.
std::string SceneManager::ScenePath(const std::string& name) {
    return Resources::AssetRoot() + "/scenes/" + name + ".json";
}

bool SceneManager::SceneExists(const std::string& name) {
    return SafeSceneName(name) && AssetFiles::Exists(ScenePath(name));
}

const std::string& SceneManager::GetActiveSceneName() { return Engine::Get().activeScene().name(); }

bool SceneManager::LoadSceneNow(const std::string& name, std::string& error) {
    if (!SceneExists(name)) {
        error = "unknown scene \"" + name + "\" (no " +
                (SafeSceneName(name) ? ScenePath(name) : "such file") + ")";
        return false;
    }
    Json j;
    if (!SceneLoader::ReadJsonFile(ScenePath(name), j, error)) return false;
    return Activate(name, j, error);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("LoadScene: unknown scene \"{}\"", name);
        Resources::ReportContentError("unknown scene \"" + name + "\"");
        return false;
    }
    // The lambda takes name by copy because the caller's string may be gone when it runs. True
    // therefore means queued, and later errors are only reported.
    Engine::Get().AtCleanup([name] {
        std::string error;
        if (!LoadSceneNow(name, error)) {
            Log::Error("LoadScene: {}", error);
            Resources::ReportContentError(error);
        }
    });
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    if (!SceneExists(name)) {
        Log::Error("LoadSceneAsync: unknown scene \"{}\"", name);
        Resources::ReportContentError("unknown scene \"" + name + "\"");
        // The caller still gets a usable handle, already done and failed, and nothing is queued.
        op->failed_ = op->done_ = true;
        return op;
    }
    Engine& e = Engine::Get();
    AsyncLoads* loads = e.GetSystem<AsyncLoads>();
    if (!loads) loads = e.AddSystem(std::make_unique<AsyncLoads>());
    loads->loads.push_back({op, Json()});
    return op;
}

void AsyncLoads::OnFrameBegin() {
    // Stage 0 → read and parse (progress 0.9); stage 1 → activate once allowed.
    auto pending = std::move(loads);
    // Working on a moved-out list lets the loop push unfinished loads back, and lets a sceneLoaded
    // handler request another load, without disturbing the iteration. Such additions wait for the
    // next frame.
    loads.clear();
    for (auto& l : pending) {
        AsyncOperation& op = *l.op;
        std::string error;
        if (op.stage_ == 0) {
            if (!SceneLoader::ReadJsonFile(SceneManager::ScenePath(op.name_), l.json, error)) {
                Log::Error("LoadSceneAsync: {}", error);
                Resources::ReportContentError(error);
                op.failed_ = op.done_ = true;
                continue;
            }
            op.progress = 0.9f;
            op.stage_ = 1;
            // Activation comes a frame after parsing at the earliest, even when it is already
            // allowed.
            loads.push_back(std::move(l));
        } else if (!op.allowSceneActivation) {
            loads.push_back(std::move(l));
        } else {
            if (!Activate(op.name_, l.json, error)) {
                Log::Error("LoadSceneAsync: {}", error);
                Resources::ReportContentError(error);
                // A failed activation still ends with progress 1 and done set, so test failed()
                // and not progress.
                op.failed_ = true;
            }
            op.progress = 1.0f;
            op.done_ = true;
        }
    }
}

}  // namespace bv
