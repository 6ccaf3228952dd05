/*
 * Shows a short message on screen by filling in the "Message" template, copying it and scheduling
 * the copy's destruction. Text and placement are set before Instantiate, so the copy starts with
 * them.
 */
#include "ui/SSTools.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brawlvane {

namespace {

// Null and childless objects both give null, so calls can be nested and the result tested once at
// the end.
bv::SceneObject* FirstChild(bv::SceneObject* o) {
    if (!o || o->transform()->children().empty()) return nullptr;
    return o->transform()->children().front()->gameObject();
}

float Seconds(SSTools::Time time) {
    switch (time) {
        case SSTools::twoSecond:
            return 2.0f;
        case SSTools::oneSecond:
            return 1.0f;
        case SSTools::threeSecond:
        // A value outside the enum also gets three seconds.
        default:
            return 3.0f;
    }
}

}  // namespace

bv::SceneObject* SSTools::ShowMessage(const std::string& msg, Position position, Time time) {
    bv::Template message = bv::Resources::LoadTemplate("Message");
    if (!message) return nullptr;
    // The template is prepared in place and then copied: panel, frame, label.
    bv::SceneObject* panel = FirstChild(message.root());
    bv::SceneObject* label = FirstChild(FirstChild(panel));
    bv::Text* text = label ? label->GetComponent<bv::Text>() : nullptr;
    if (!text) {
        bv::Log::Error("SSTools: the \"Message\" template has no label three first children down");
        return nullptr;
    }
    text->text = msg;
    if (auto* rect = panel->GetComponent<bv::RectTransform>()) {
        const bool atTop = position == top;
        // Equal anchors pin the panel to one point, the middle of the top or bottom edge; the
        // offset of 100 then moves it inwards from that edge.
        rect->anchorMin = rect->anchorMax = bv::Vector2(0.5f, atTop ? 1.0f : 0.0f);
        rect->anchoredPosition = bv::Vector2(0.5f, atTop ? -100.0f : 100.0f);
    }
    bv::SceneObject* toast = bv::Instantiate(message);
    // The toast lives one to three seconds, so a caller must not keep the returned pointer beyond
    // that.
    if (toast) bv::Destroy(toast, Seconds(time));
    return toast;
}

}  // namespace Brawlvane
