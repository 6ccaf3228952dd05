#pragma once
/// VirtualDisplay: a private off-screen X display for rendering on machines without a screen
/// (tests, benchmarks, screenshots on build servers).
#include <memory>
#include <string>

namespace bv {

class VirtualDisplay {
public:
    /// Nothing to do when DISPLAY is already set (returns a handle that owns no server). Otherwise
    /// starts Xvfb on a free display number and points DISPLAY at it; null with a reason when Xvfb is
    /// not installed or does not come up.
    static std::unique_ptr<VirtualDisplay> Ensure(std::string& error, int width = 1280, int height = 720);
    /// Stops the server this handle started and restores DISPLAY.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// The display name in use (":99").
    const std::string& name() const { return name_; }
    bool ownsServer() const { return pid_ > 0; }

private:
    VirtualDisplay() = default;
    int pid_ = -1;
    std::string name_;
};

}  // namespace bv
