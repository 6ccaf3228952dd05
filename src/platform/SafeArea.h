#pragma once
/// SafeArea: where the screen's safe rectangle comes from. On the phone the platform reports the display
/// cutout and the gesture bar (through JNI, android/AndroidInsets.cpp); on the desktop --safe-area gives
/// fixed insets, so layouts can be tried with a notch and a gesture bar. Either way the UI gets them as
/// EventSystem's safe insets.
#include <string>
#include <string_view>

#include "engine/ui/Rect.h"

namespace Brawlvane {

class SafeArea {
public:
    /// "L,T,R,B": four whole numbers of pixels, 0 or more. False with the reason otherwise.
    static bool Parse(std::string_view text, bv::Insets& insets, std::string& error);
    /// Fixed insets (the desktop's --safe-area); the platform is not asked again.
    static void SetFixed(bv::Insets insets);
    /// Asks the platform for the current insets (on the phone: at start, and after a rotation or a size
    /// change) and hands them to the UI. Without a platform answer the last insets stay.
    static void Refresh();
};

/// The phone's insets of the activity's window, in pixels; false where there is no such platform call.
bool ReadPlatformInsets(bv::Insets& insets);

}  // namespace Brawlvane
