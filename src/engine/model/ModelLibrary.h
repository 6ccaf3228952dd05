#pragma once
/// ModelLibrary: model files (glTF 2.0, .glb or .gltf) under the asset folder, loaded by asset path on
/// first use and kept as long as the engine, with the events of their clips.
///
/// A clip of a model is named "<file>#<animation>" ("models/Hero.glb#Punch1") wherever a clip is named,
/// as in a controller's states. What the clip does at its moments (events) and whether it loops are
/// kept beside the model in "<file without extension>.<animation>.events.json"
/// ("models/Hero.Punch1.events.json"): {"loop": false, "events": [{"time": 0.2, "function":
/// "Check4Hit"}]}, the events as in a clip file. A clip without that file has no events and does not
/// loop. docs/content.md describes what the game's models hold.
#include <string>

#include "engine/model/ModelAsset.h"
#include "engine/scene/Fields.h"

namespace bv {

class ModelLibrary {
public:
    /// The model at asset path file; null (and an error naming the file and the fault) on failure.
    static const ModelAsset* Load(const std::string& file, std::string& error);
    /// A clip by its full name "<file>#<animation>".
    static const AnimationClip* LoadClip(const std::string& name, std::string& error);
    /// The events file of a model's animation.
    static std::string EventsPath(const std::string& file, const std::string& animation);
};

/// Model references in fields: the asset path of the file, or null.
template <>
struct FieldCodec<const ModelAsset*> : PlainCopy<const ModelAsset*> {
    static bool Read(const ModelAsset*& v, const Json& j, LoadContext& ctx);
    static void Write(const ModelAsset* const& v, Json& j) { j = v ? Json(v->file) : Json(); }
};

}  // namespace bv
