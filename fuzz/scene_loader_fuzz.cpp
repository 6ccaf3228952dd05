// libFuzzer target: scene and template files. A player's copy of the game may hold any bytes in them;
// loading (and cloning what loaded) must end in the objects or in one error naming the file, never in a
// crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"

namespace {

bool Setup() {
    bv::Log::SetConsoleQuiet(true);
    // Instances name templates that do not exist: each is a load error, as a missing file is.
    bv::Resources::SetAssetRoot("/nonexistent");
    return true;
}

bool NamesTheFile(const std::string& error) { return error.rfind("fuzz.json", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bv::Json j;
    std::string error;
    if (!bv::ParseJson(text, "fuzz.json", j, error)) {
        if (!NamesTheFile(error)) std::abort();
        return 0;
    }
    bv::Engine engine;
    const bv::Json& objects = j.is_object() && j.contains("objects") ? j["objects"] : j;
    std::vector<bv::SceneObject*> roots;
    if (!bv::SceneLoader::LoadObjects(objects, engine.activeScene(), "fuzz.json", error, &roots)) {
        if (!NamesTheFile(error)) std::abort();
        if (!engine.activeScene().objects().empty()) std::abort();  // a failed file leaves nothing behind
        return 0;
    }
    // What loaded must also clone, as a template is instanced.
    for (bv::SceneObject* root : roots) bv::Instantiate(root);
    return 0;
}
