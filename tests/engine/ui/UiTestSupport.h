/*
 * Sets up an event system with a fixed screen size for each test and offers helpers that build
 * objects under a canvas. A test makes a canvas first, hangs rectangles or images below it, and
 * attaches recorders to the objects it wants to watch. Recorders append to one log owned by the
 * fixture, so events of several objects appear in the order they were delivered. Fixtures that
 * override SetUp have to call this one before using the helpers.
 */
#pragma once
// A UI on an 800x600 screen built in code: canvases, rectangles, images and handlers that record events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

/// Writes "<object>:<event>" for every pointer event it gets.
struct Recorder : bv::Behaviour,
                  bv::IPointerDownHandler,
                  bv::IPointerUpHandler,
                  bv::IPointerClickHandler,
                  bv::IPointerEnterHandler,
                  bv::IPointerExitHandler,
                  bv::IDragHandler {
    // Has to be set before the first event arrives, since Note uses it unchecked; Record does so
    // right after adding the component.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerDown(bv::PointerEventData&) override { Note("down"); }
    void OnPointerUp(bv::PointerEventData&) override { Note("up"); }
    void OnPointerClick(bv::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(bv::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(bv::PointerEventData&) override { Note("exit"); }
    void OnDrag(bv::PointerEventData&) override { Note("drag"); }
};

class UiTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui = &bv::EventSystem::Ensure();
        ui->SetScreenSize(800, 600);
    }

    bv::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* o = bv::SceneObject::Create(name);
        o->AddComponent<bv::RectTransform>();
        auto* c = o->AddComponent<bv::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    /// A child rectangle anchored at the parent's lower-left corner: x, y, w, h in parent units.
    bv::RectTransform* MakeRect(const std::string& name, bv::SceneObject* parent, float x, float y, float w,
                                float h) {
        auto* o = bv::SceneObject::Create(name);
        // Attached without keeping the world position; the rectangle is placed by the fields
        // below.
        o->transform()->SetParent(parent->transform(), false);
        auto* rt = o->AddComponent<bv::RectTransform>();
        // With both anchors on one point the parent's size adds nothing, so sizeDelta is the size
        // itself and a zero pivot makes x, y the lower-left corner.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return rt;
    }
    bv::Image* MakeImage(const std::string& name, bv::SceneObject* parent, float x, float y, float w,
                         float h) {
        return MakeRect(name, parent, x, y, w, h)->gameObject()->AddComponent<bv::Image>();
    }
    Recorder* Record(bv::SceneObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    bv::EventSystem* ui = nullptr;
    std::vector<std::string> log;
};

}  // namespace uitest
