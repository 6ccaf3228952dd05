/*
 * Turns names into shared clips and controllers owned by the engine, and turns them back into
 * names for scene fields. A load asks the cache, then the remembered failures, and then reads and
 * parses the file; callers get a plain pointer while ownership stays with the cache. Text added
 * under a name fills the same cache without a file, and an asset it replaces is kept so that
 * earlier pointers still hold. Clip names containing '#' bypass the cache and go to the registered
 * model clip source.
 */
#include "engine/animation/AnimationLibrary.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/io/AssetFiles.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace bv {
namespace {

/// Loaded clips and controllers (and the reasons of failed loads, so a bad file is read once).
class AnimationCache : public EngineSystem {
public:
    // Looked up through the engine on each call and not held in a static, so the assets and every
    // pointer handed out belong to the engine that is running.
    static AnimationCache& Get() {
        Engine& e = Engine::Get();
        if (auto* c = e.GetSystem<AnimationCache>()) return *c;
        return *e.AddSystem(std::make_unique<AnimationCache>());
    }
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips;
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers;
    // Shared by both kinds, so keys carry the kind: "clip:Hero/Idle" can have failed while a
    // controller named "Hero/Idle" is still free to load.
    std::map<std::string, std::string, std::less<>> failed;
    // Replaced under a name they kept: animators may still point at them, so they live on with the engine.
    std::vector<std::unique_ptr<AnimationClip>> retiredClips;
    std::vector<std::unique_ptr<AnimatorController>> retiredControllers;
    void Retire(std::unique_ptr<AnimationClip> c) { retiredClips.push_back(std::move(c)); }
    void Retire(std::unique_ptr<AnimatorController> c) { retiredControllers.push_back(std::move(c)); }
};

// Accepts names such as "Hero/Punch1". An empty name, a leading slash, a backslash, or a whole
// part equal to "." or ".." is refused before the name is joined to the asset folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

/// The object under `kind` of a clip or controller file.
const Json* Body(const Json& j, const char* kind, const std::string& file, std::string& error) {
    // Exactly one key is required, which also makes begin() valid for the message about the wrong
    // kind below.
    if (!j.is_object() || j.size() != 1) {
        error = file + ": an animation file holds {\"clip\": {…}} or {\"controller\": {…}}";
        return nullptr;
    }
    auto it = j.find(kind);
    if (it == j.end()) {
        error = file + ": holds a " + j.begin().key() + ", not a " + kind;
        return nullptr;
    }
    // Points into j, so the caller must keep the document alive until parsing is done; Load and
    // AddFromText hold it in a local.
    return &*it;
}

template <typename T>
const T* Load(const std::string& name, std::string& error, const char* kind,
              std::map<std::string, std::unique_ptr<T>, std::less<>>& cache) {
    AnimationCache& all = AnimationCache::Get();
    // The cache is asked before the failures, so an asset added from text is found even if a file
    // load under that name failed earlier.
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    const std::string key = std::string(kind) + ":" + name;
    if (auto it = all.failed.find(key); it != all.failed.end()) {
        error = it->second;
        return nullptr;
    }
    // Hands the reason to this caller and stores it for later ones, which then get the same
    // message without another disk access.
    auto fail = [&](std::string why) {
        error = why;
        all.failed[key] = std::move(why);
        return nullptr;
    };
    if (!SafeName(name)) return fail("\"" + name + "\" is not an animation name");
    const std::string path = AnimationLibrary::Folder() + "/" + name + ".json";
    // A missing file is an ordinary failure: it is remembered but not reported as a content error,
    // unlike the cases that go through broken.
    if (!AssetFiles::Exists(path)) return fail("no file " + path);
    // A file that is there but does not load is broken content, as a broken template is.
    auto broken = [&](std::string why) {
        Resources::ReportContentError(why);
        return fail(std::move(why));
    };
    Json j;
    std::string why;
    if (!SceneLoader::ReadJsonFile(path, j, why)) return broken(why);
    const Json* body = Body(j, kind, path, why);
    if (!body) return broken(why);
    auto asset = std::make_unique<T>();
    asset->name = name;
    if (!T::Parse(*asset, *body, path, why)) return broken(why);
    // The asset enters the map after parsing succeeded, so a half-read one cannot be found. The
    // map holds unique_ptrs, so the returned address stays the same however many assets follow.
    return cache.emplace(name, std::move(asset)).first->second.get();
}

template <typename T>
const T* AddFromText(const std::string& name, const std::string& text, std::string& error, const char* kind,
                     const std::string& file, std::map<std::string, std::unique_ptr<T>, std::less<>>& cache) {
    const std::string label = file.empty() ? name : file;
    Json j;
    // Errors on this path go to the caller alone and are not put into the failed map, so corrected
    // text can be added under the same name at once.
    if (!ParseJson(text, label, j, error)) return nullptr;
    const Json* body = Body(j, kind, label, error);
    if (!body) return nullptr;
    auto asset = std::make_unique<T>();
    asset->name = name;
    if (!T::Parse(*asset, *body, label, error)) return nullptr;
    // The slot is touched last: text that does not parse leaves the asset already loaded under
    // this name in place.
    auto& slot = cache[name];
    if (slot) AnimationCache::Get().Retire(std::move(slot));
    slot = std::move(asset);
    return slot.get();
}

}  // namespace

std::string AnimationLibrary::Folder() { return Resources::AssetRoot() + "/animation"; }

namespace {
// Null until the model side registers its function; until then a '#' name fails with a message.
AnimationLibrary::ModelClipSource g_modelClips = nullptr;
}

void AnimationLibrary::SetModelClipSource(ModelClipSource source) { g_modelClips = source; }

const AnimationClip* AnimationLibrary::LoadClip(const std::string& name) {
    std::string error;
    const AnimationClip* c = LoadClip(name, error);
    if (!c) Log::Error("Animation: clip \"{}\" not loaded: {}", name, error);
    return c;
}

const AnimationClip* AnimationLibrary::LoadClip(const std::string& name, std::string& error) {
    // Checked ahead of Load, so these names meet neither SafeName nor the cache and failure list
    // of this library.
    if (name.find('#') != std::string::npos) {
        if (g_modelClips) return g_modelClips(name, error);
        error = "\"" + name + "\": no model files can be read here";
        return nullptr;
    }
    return Load<AnimationClip>(name, error, "clip", AnimationCache::Get().clips);
}

const AnimatorController* AnimationLibrary::LoadController(const std::string& name) {
    std::string error;
    const AnimatorController* c = LoadController(name, error);
    if (!c) Log::Error("Animation: controller \"{}\" not loaded: {}", name, error);
    return c;
}

const AnimatorController* AnimationLibrary::LoadController(const std::string& name, std::string& error) {
    return Load<AnimatorController>(name, error, "controller", AnimationCache::Get().controllers);
}

const AnimationClip* AnimationLibrary::AddClip(const std::string& name, const std::string& jsonText,
                                               std::string& error, const std::string& file) {
    return AddFromText<AnimationClip>(name, jsonText, error, "clip", file, AnimationCache::Get().clips);
}

const AnimatorController* AnimationLibrary::AddController(const std::string& name,
                                                          const std::string& jsonText, std::string& error,
                                                          const std::string& file) {
    return AddFromText<AnimatorController>(name, jsonText, error, "controller", file,
                                           AnimationCache::Get().controllers);
}

bool FieldCodec<const AnimationClip*>::Read(const AnimationClip*& v, const Json& j, LoadContext& ctx) {
    // Cleared first, so a failed read leaves null and no stale pointer. JSON null is a valid "no
    // clip" and succeeds.
    v = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return ReadFailed(ctx, "a clip name", j);
    std::string why;
    // The overload with an error argument is used so that the reason reaches the load context,
    // which can add its own location, and is not logged here as well.
    v = AnimationLibrary::LoadClip(j.get<std::string>(), why);
    if (!v) ctx.Fail("missing clip \"" + j.get<std::string>() + "\" (" + why + ")");
    return v != nullptr;
}

// Stores the name that Read passes back to LoadClip; Load and AddFromText set it to the cache key,
// so the two directions match.
void FieldCodec<const AnimationClip*>::Write(const AnimationClip* const& v, Json& j) {
    if (v)
        j = v->name;
    else
        j = nullptr;
}

bool FieldCodec<const AnimatorController*>::Read(const AnimatorController*& v, const Json& j,
                                                 LoadContext& ctx) {
    // Same contract as the clip codec: null means no controller, while an unknown name is an error
    // and leaves v null.
    v = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return ReadFailed(ctx, "a controller name", j);
    std::string why;
    v = AnimationLibrary::LoadController(j.get<std::string>(), why);
    if (!v) ctx.Fail("missing controller \"" + j.get<std::string>() + "\" (" + why + ")");
    return v != nullptr;
}

void FieldCodec<const AnimatorController*>::Write(const AnimatorController* const& v, Json& j) {
    if (v)
        j = v->name;
    else
        j = nullptr;
}

}  // namespace bv
