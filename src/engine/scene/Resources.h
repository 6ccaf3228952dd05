#pragma once
/// Resources: templates, settings assets and text files of assets/resources, loaded by name on first use.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Template.h"

namespace bv {

class Asset;
class TextAsset;

class Resources {
public:
    /// The assets folder (holding resources/, scenes/, project.json).
    static void SetAssetRoot(std::string dir);
    static const std::string& AssetRoot();

    /// The prototype of assets/resources/<name>.json; an empty handle (and an error line) when missing.
    static Template LoadTemplate(const std::string& name);
    /// Like LoadTemplate, reporting the reason instead of logging it.
    static Template LoadTemplate(const std::string& name, std::string& error);

    /// A settings asset of assets/resources/<name>.json, or a text asset for a name ending in ".txt".
    template <typename T>
    static T* Load(const std::string& name) {
        if constexpr (std::is_same_v<T, TextAsset>)
            return LoadText(name);
        else
            return dynamic_cast<T*>(LoadAsset(name));
    }
    static Asset* LoadAsset(const std::string& name);
    static Asset* LoadAsset(const std::string& name, std::string& error);
    static TextAsset* LoadText(const std::string& name);

    /// Makes an asset available under a name without a file (tests, generated data).
    static Asset* Add(const std::string& name, std::unique_ptr<Asset> asset);

    /// The first error of this engine's run in a template or settings file that exists but does not load
    /// (syntax, range, nesting, fields); empty while there is none. A run ends on it as on bad input.
    static const std::string& ContentError();
    /// Records a content fault met elsewhere (a scene that does not load mid-run); the first one is kept.
    static void ReportContentError(const std::string& error);
    /// Forgets the recorded fault once the player has been shown it and gone back.
    static void ClearContentError();
};

}  // namespace bv
