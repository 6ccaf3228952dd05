#pragma once
// Short toast messages over the game, made from the "Message" template.
#include <string>

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class SSTools {
public:
    enum Position { top = 0, bottom = 1 };
    enum Time { threeSecond = 0, twoSecond = 1, oneSecond = 2 };

    SSTools() = delete;

    /// Shows the text near the top or bottom edge and removes it after the given time. Returns the
    /// toast (null when the template is missing, which the loader has logged).
    static bv::SceneObject* ShowMessage(const std::string& msg, Position position, Time time);
};

}  // namespace Brawlvane
