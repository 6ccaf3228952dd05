#pragma once
/// The consent screen: on the first launch it asks whether ad partners may personalise ads (Accept /
/// Decline) before the player goes on; Settings > PRIVACY opens it again to change the answer and the
/// "do not sell or share my data" choice. Answers go to the kit (SetPrivacy, SetDoNotSell), which stores
/// them and tells every network at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class Image;
class SceneObject;
class Text;
}  // namespace bv

namespace Brawlvane::Ads {

class ConsentPanel : public bv::Behaviour {
public:
    /// Whether a first launch asks by itself: set by the launch for a run a player drives (a bot, a
    /// replay or a capture has nobody to answer, and stays unanswered: contextual ads only).
    static inline bool askAtFirstLaunch = false;

    /// The screen itself (hidden until asked); this object stays active to decide at start.
    bv::Ref<bv::SceneObject> screen;
    /// The line that says what the player answered.
    bv::Ref<bv::Text> status;
    /// Lit while "do not sell or share" is on.
    bv::Ref<bv::Image> doNotSellIcon;
    /// BACK: only once there is an answer to go back with.
    bv::Ref<bv::SceneObject> backButton;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<ConsentPanel>& m) {
        m.on("Open", &ConsentPanel::Open)
            .on("Accept", &ConsentPanel::Accept)
            .on("Decline", &ConsentPanel::Decline)
            .on("ToggleDoNotSell", &ConsentPanel::ToggleDoNotSell)
            .on("Close", &ConsentPanel::Close);
    }
    void Start() override;

    void Open();
    void Accept();
    void Decline();
    void ToggleDoNotSell();
    /// Hides the screen; refused while the question is still unanswered.
    void Close();
    bool showing() const;

private:
    void Answer(bool accepted);
    void Refresh();
};

}  // namespace Brawlvane::Ads
