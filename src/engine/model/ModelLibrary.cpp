/*
 * Loads model files on demand and keeps each result, good or bad, in a cache held by the engine. A
 * load checks the path, reads the bytes, imports them, then adds events from the files beside the
 * model; the model enters the cache only when all of that succeeds. Clip lookups and JSON fields
 * both go through the same Load, so they share one asset per path string.
 */
#include "engine/model/ModelLibrary.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Engine.h"
#include "engine/io/AssetFiles.h"
#include "engine/model/GltfImport.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace bv {
namespace {

/// Loaded models, and the reasons of failed loads so a bad file is read once.
class ModelCache : public EngineSystem {
public:
    static ModelCache& Get() {
        Engine& e = Engine::Get();
        if (auto* c = e.GetSystem<ModelCache>()) return *c;
        return *e.AddSystem(std::make_unique<ModelCache>());
    }
    // Owns the assets; callers hold raw pointers into them, so an entry must not be erased or
    // replaced while those are in use.
    std::map<std::string, std::unique_ptr<ModelAsset>, std::less<>> models;
    std::map<std::string, std::string, std::less<>> failed;
};

bool SafePath(const std::string& file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
    // Compares whole path parts, so "a..b.glb" passes while "a/../b.glb" is refused. The extension
    // check below is case-sensitive: "Hero.GLB" fails.
    for (const auto& part : std::filesystem::path(file))
        if (part == ".." || part == ".") return false;
    const std::string ext = std::filesystem::path(file).extension().string();
    return ext == ".glb" || ext == ".gltf";
}

/// Loop flags and events from the files beside the model.
bool ReadEvents(ModelAsset& model, std::string& error) {
    for (auto& clip : model.clips) {
        // Cuts the file and the '#': for "models/Hero.glb" (15 characters), substr(16) of
        // "models/Hero.glb#Punch1" leaves "Punch1".
        const std::string animation = clip->name.substr(model.file.size() + 1);
        const std::string path =
            Resources::AssetRoot() + "/" + ModelLibrary::EventsPath(model.file, animation);
        // A missing events file is normal and leaves the clip as imported; one that exists but
        // can't be read or parsed fails the whole model.
        if (!AssetFiles::Exists(path)) continue;
        Json j;
        if (!SceneLoader::ReadJsonFile(path, j, error)) return false;
        if (!AnimationClip::ParseEvents(*clip, j, path, error)) return false;
    }
    return true;
}

// Registered when the game links the model library: clip names with a '#' are looked up here.
const bool kClipSource = (AnimationLibrary::SetModelClipSource(&ModelLibrary::LoadClip), true);

}  // namespace

std::string ModelLibrary::EventsPath(const std::string& file, const std::string& animation) {
    const std::filesystem::path p(file);
    return (p.parent_path() / (p.stem().string() + "." + animation + ".events.json")).generic_string();
}

const ModelAsset* ModelLibrary::Load(const std::string& file, std::string& error) {
    (void)kClipSource;
    ModelCache& cache = ModelCache::Get();
    if (auto it = cache.models.find(file); it != cache.models.end()) return it->second.get();
    if (auto it = cache.failed.find(file); it != cache.failed.end()) {
        error = it->second;
        return nullptr;
    }
    // Records the reason under the path, so later calls return the same error without touching the
    // disk, even if the file has changed since.
    auto fail = [&](std::string why) {
        error = why;
        cache.failed[file] = std::move(why);
        return nullptr;
    };
    if (!SafePath(file))
        return fail("\"" + file + "\" is not a model file name (a .glb or .gltf below the asset folder)");
    const std::string path = Resources::AssetRoot() + "/" + file;
    std::string bytes, why;
    if (!AssetFiles::Read(path, bytes, why)) return fail(why);
    auto model = std::make_unique<ModelAsset>();
    // Import comes first because ReadEvents walks the clips it creates.
    if (!ImportGltf(file, bytes, *model, why) || !ReadEvents(*model, why)) return fail(why);
    return cache.models.emplace(file, std::move(model)).first->second.get();
}

const AnimationClip* ModelLibrary::LoadClip(const std::string& name, std::string& error) {
    const size_t hash = name.find('#');
    const std::string file = name.substr(0, hash);
    const ModelAsset* model = Load(file, error);
    if (!model) return nullptr;
    const std::string animation = name.substr(hash + 1);
    if (const AnimationClip* clip = model->Clip(animation)) return clip;
    std::string known;
    // Lists the animations the model does have, without their file part, so a misspelt name is
    // easy to spot.
    for (const auto& c : model->clips) known += (known.empty() ? "" : ", ") + c->name.substr(file.size() + 1);
    error = Resources::AssetRoot() + "/" + file + ": no animation \"" + animation +
            "\" (it has: " + (known.empty() ? "none" : known) + ")";
    return nullptr;
}

bool FieldCodec<const ModelAsset*>::Read(const ModelAsset*& v, const Json& j, LoadContext& ctx) {
    // Cleared first, so every failure leaves null; a JSON null is a valid "no model" and succeeds.
    v = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return ReadFailed(ctx, "a model file", j);
    std::string why;
    v = ModelLibrary::Load(j.get<std::string>(), why);
    if (!v) ctx.Fail("model not loaded: " + why);
    return v != nullptr;
}

}  // namespace bv
