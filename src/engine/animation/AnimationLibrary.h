#pragma once
/// AnimationLibrary: clips and controllers of assets/animation, loaded by name on first use and kept as
/// long as the engine. They live apart from assets/resources because a model's clips come in sets
/// ("Hero/Punch1", "Hero/Idle", ...) and each file declares what it holds ({"clip": …} or
/// {"controller": …}). Fields of type AnimationClip* or AnimatorController* name them in scene files.
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Fields.h"

namespace bv {

class AnimationLibrary {
public:
    /// The clip of assets/animation/<name>.json; null (and an error line naming file and field) on failure.
    static const AnimationClip* LoadClip(const std::string& name);
    static const AnimationClip* LoadClip(const std::string& name, std::string& error);
    static const AnimatorController* LoadController(const std::string& name);
    static const AnimatorController* LoadController(const std::string& name, std::string& error);

    /// Reads a clip or controller from JSON text under a name without a file (tests, generated data);
    /// `file` is what error messages call it.
    static const AnimationClip* AddClip(const std::string& name, const std::string& jsonText,
                                        std::string& error, const std::string& file = "");
    static const AnimatorController* AddController(const std::string& name, const std::string& jsonText,
                                                   std::string& error, const std::string& file = "");

    /// assets/animation under the current asset root.
    static std::string Folder();

    /// Where clips named "<file>#<animation>" come from (a model file's clips); set once by the model
    /// library, which lies above this one.
    using ModelClipSource = const AnimationClip* (*)(const std::string& name, std::string& error);
    static void SetModelClipSource(ModelClipSource source);
};

/// Clip references in fields: the clip's name, or null.
template <>
struct FieldCodec<const AnimationClip*> {
    static bool Read(const AnimationClip*& v, const Json& j, LoadContext& ctx);
    static void Write(const AnimationClip* const& v, Json& j);
    static void Copy(const AnimationClip*& d, const AnimationClip* const& s, CloneContext&) { d = s; }
};

/// Controller references in fields: the controller's name, or null.
template <>
struct FieldCodec<const AnimatorController*> {
    static bool Read(const AnimatorController*& v, const Json& j, LoadContext& ctx);
    static void Write(const AnimatorController* const& v, Json& j);
    static void Copy(const AnimatorController*& d, const AnimatorController* const& s, CloneContext&) {
        d = s;
    }
};

}  // namespace bv
