/*
 * Loads templates, assets and text by name from the resources folder and keeps them in a cache
 * owned by the engine. A request looks in the cache first, then checks the name, reads the file
 * and builds the result. Only a finished result is cached, so a failed name is tried again on the
 * next call. Templates are built into the engine's prototype scene through SceneLoader, which
 * calls back here for nested ones. A template or asset file that exists but does not load also
 * leaves its error in the cache, where the first one stays.
 */
#include "engine/scene/Resources.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/AssetFiles.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace bv {
namespace {

// Mounts the default folder once, on first use. A failed mount is logged and the path is kept all
// the same.
std::string& Root() {
    static std::string root = [] {
        const char* env = std::getenv("BV_ASSETS");
#ifdef __ANDROID__
        // The bundle inside the package: SDL reads a relative path from the package's assets.
        const char* fallback = "game.pak";
#else
        const char* fallback = BV_DEFAULT_ASSET_DIR;
#endif
        std::string dir = env && *env ? env : fallback;
        std::string error;
        if (!AssetFiles::Mount(dir, error)) Log::Error("assets: {}", error);
        return dir;
    }();
    return root;
}

/// Loaded templates and assets; they live as long as the engine that loaded them.
class ResourceCache : public EngineSystem {
public:
    // Each engine gets its own cache, created on first request, so a new engine starts with no
    // templates, assets or error left from an earlier one.
    static ResourceCache& Get() {
        Engine& e = Engine::Get();
        if (auto* c = e.GetSystem<ResourceCache>()) return *c;
        return *e.AddSystem(std::make_unique<ResourceCache>());
    }
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
    // Its size is also the current nesting depth, which LoadTemplate compares with
    // kMaxTemplateNesting.
    std::set<std::string> loading;  // guards templates that name themselves
    std::string contentError;

    /// Keeps the first broken file's error; later loads may fail because of it.
    void Broken(const std::string& error) {
        if (contentError.empty()) contentError = error;
    }
};

/// Templates instancing templates instancing templates…: a chain this long is a mistake, and each level
/// loads on the stack of the one above.
constexpr size_t kMaxTemplateNesting = 16;

/// Resource names are plain names or sub-paths; nothing may climb out of the resources folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Compares whole parts, so "a..b" passes while "a/../b" does not.
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

std::string ResourcePath(const std::string& name) { return Root() + "/resources/" + name; }

}  // namespace

void Resources::SetAssetRoot(std::string dir) {
    std::string& root = Root();  // the default root mounts on first use: before this one, not after
    std::string error;
    if (!AssetFiles::Mount(dir, error)) Log::Error("assets: {}", error);
    root = std::move(dir);
}
const std::string& Resources::AssetRoot() { return Root(); }

Template Resources::LoadTemplate(const std::string& name) {
    std::string error;
    Template t = LoadTemplate(name, error);
    if (!t) Log::Error("Resources: template \"{}\" not loaded: {}", name, error);
    return t;
}

Template Resources::LoadTemplate(const std::string& name, std::string& error) {
    ResourceCache& cache = ResourceCache::Get();
    // Cached names return before the other checks, so the loading guard matters only for a first
    // load.
    if (auto it = cache.templates.find(name); it != cache.templates.end()) return it->second;
    if (!SafeName(name)) {
        error = "not a resource name";
        return {};
    }
    // Catches longer loops too: if A instances B and B instances A, the second request for A finds
    // it still in the set.
    if (cache.loading.count(name)) {
        error = "the template contains itself";
        return {};
    }
    if (cache.loading.size() >= kMaxTemplateNesting) {
        error = "templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep";
        return {};
    }
    const std::string path = ResourcePath(name + ".json");
    if (!AssetFiles::Exists(path)) {
        error = "no file " + path;
        return {};
    }
    Json j;
    // A missing file is only reported to the caller, but from here on the file exists, so a fault
    // is recorded as a content error too.
    if (!SceneLoader::ReadJsonFile(path, j, error)) {
        cache.Broken(error);
        return {};
    }
    if (!j.is_object() || !j.contains("template") || !j["template"].is_object()) {
        error = path + ": a template file holds {\"template\": {object}}";
        cache.Broken(error);
        return {};
    }
    // The name must be in the set while LoadObjects runs, since building an instance calls
    // LoadTemplate again further up the same stack. It is taken out on success and failure alike,
    // or a retry would be mistaken for a loop.
    cache.loading.insert(name);
    std::vector<SceneObject*> roots;
    // LoadObjects takes a list, so the single template object is wrapped in one and yields one
    // root.
    const bool ok = SceneLoader::LoadObjects(Json::array({j["template"]}), Engine::Get().prototypeScene(),
                                             path, error, &roots);
    cache.loading.erase(name);
    if (!ok || roots.size() != 1) {
        cache.Broken(error);
        return {};
    }
    Template t(roots.front(), name);
    cache.templates.emplace(name, t);
    return t;
}

Asset* Resources::LoadAsset(const std::string& name) {
    std::string error;
    Asset* a = LoadAsset(name, error);
    if (!a) Log::Error("Resources: asset \"{}\" not loaded: {}", name, error);
    return a;
}

namespace {
// Receives the messages of codecs that read an asset's fields. It keeps the first error for
// LoadAsset, and warnings go straight to the log.
class AssetContext : public LoadContext {
public:
    explicit AssetContext(std::string file) : file_(std::move(file)) {}
    void Fail(std::string message) override {
        if (error.empty())
            error = file_ + (FieldPath().empty() ? "" : ", field \"" + FieldPath() + "\"") + ": " + message;
    }
    void Warn(std::string message) override {
        Log::Warning("{}{}: {}", file_, FieldPath().empty() ? "" : ", field \"" + FieldPath() + "\"",
                     message);
    }
    // There are no scene objects with ids to search here, so a reference is refused at once
    // instead of being queued.
    void DeferRef(std::string, std::function<bool(Lifetime*)>) override {
        Fail("assets cannot refer to scene objects");
    }
    SceneObject* Template(const std::string& name) override {
        std::string why;
        bv::Template t = Resources::LoadTemplate(name, why);
        if (!t) Fail("missing template \"" + name + "\" (" + why + ")");
        return t.root();
    }
    std::string error;

private:
    std::string file_;
};
}  // namespace

Asset* Resources::LoadAsset(const std::string& name, std::string& error) {
    ResourceCache& cache = ResourceCache::Get();
    if (auto it = cache.assets.find(name); it != cache.assets.end()) return it->second.get();
    if (!SafeName(name)) {
        error = "not a resource name";
        return nullptr;
    }
    const std::string path = ResourcePath(name + ".json");
    if (!AssetFiles::Exists(path)) {
        error = "no file " + path;
        return nullptr;
    }
    Json j;
    // Common exit for faults in an existing file; error must be filled in before it is called.
    auto broken = [&cache, &error]() -> Asset* {
        cache.Broken(error);
        return nullptr;
    };
    if (!SceneLoader::ReadJsonFile(path, j, error)) return broken();
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        error = path + ": an asset file holds {\"asset\": \"Type\", \"fields\": {…}}";
        return broken();
    }
    AssetRegistry::Factory make = AssetRegistry::Find(j["asset"].get<std::string>());
    if (!make) {
        error = path + ": unknown asset type \"" + j["asset"].get<std::string>() + "\"";
        return broken();
    }
    std::unique_ptr<Asset> asset = make();
    asset->name_ = name;
    AssetContext ctx(path);
    if (j.contains("fields")) {
        // ReadRecord takes an untyped pointer and a plain function, so this adapter casts back to
        // Asset and lets its Fields method visit the members.
        struct Visit {
            static void Fn(void* p, FieldVisitor& f) { static_cast<Asset*>(p)->Fields(f); }
        };
        if (!ReadRecord(asset.get(), &Visit::Fn, j["fields"], ctx)) {
            error = ctx.error;
            return broken();
        }
    }
    // Runs after the fields are in place and before caching, so an asset that refuses its values
    // is not handed out.
    if (!asset->OnLoaded(error)) {
        error = path + ": " + error;
        return broken();
    }
    return cache.assets.emplace(name, std::move(asset)).first->second.get();
}

TextAsset* Resources::LoadText(const std::string& name) {
    ResourceCache& cache = ResourceCache::Get();
    // Text shares the map with the other assets, so a name already taken by another asset type
    // gives null here.
    if (auto it = cache.assets.find(name); it != cache.assets.end())
        return dynamic_cast<TextAsset*>(it->second.get());
    if (!SafeName(name)) {
        Log::Error("Resources: \"{}\" is not a resource name", name);
        return nullptr;
    }
    std::string bytes, why;
    // The name is used as it stands, extension included; no ".json" is added.
    if (!AssetFiles::Read(ResourcePath(name), bytes, why)) {
        Log::Error("Resources: text \"{}\" not found in {}", name, Root() + "/resources");
        return nullptr;
    }
    auto text = std::make_unique<TextAsset>();
    text->name_ = name;
    text->text = std::move(bytes);
    // Taken before the move, which empties text.
    TextAsset* raw = text.get();
    cache.assets.emplace(name, std::move(text));
    return raw;
}

const std::string& Resources::ContentError() { return ResourceCache::Get().contentError; }
void Resources::ReportContentError(const std::string& error) { ResourceCache::Get().Broken(error); }
void Resources::ClearContentError() { ResourceCache::Get().contentError.clear(); }

// Stores the asset without any check of the name; asset must not be null. An earlier asset of that
// name is destroyed, so pointers to it end here.
Asset* Resources::Add(const std::string& name, std::unique_ptr<Asset> asset) {
    asset->name_ = name;
    auto& slot = ResourceCache::Get().assets[name];
    slot = std::move(asset);
    return slot.get();
}

}  // namespace bv
