#pragma once
// Lookups of the shared services a scene carries. The lower layers reach services whose types live in
// later layers (the in-level UI) by name or through the small interfaces below, never by type.
#include <string>
#include <string_view>

namespace bv {
class Component;
}

namespace Brawlvane {

/// The in-level UI's screens, addressed by name, as the lower layers may open and close them.
class IScreens {
public:
    virtual ~IScreens() = default;
    virtual void ShowMenu(const std::string& name, bool disableAllScreens) = 0;
    virtual void CloseMenu(const std::string& name) = 0;
};

/// The first component registered under that type name on an active object of the loaded scenes.
bv::Component* FindComponentByTypeName(std::string_view typeName);

/// The scene's in-level UI manager, or null.
inline bv::Component* FindUIManager() { return FindComponentByTypeName("UIManager"); }

/// Asks the main camera to shake: a named message its shake component listens to.
void ShakeCamera(float intensity);

}  // namespace Brawlvane
