#pragma once
/// EventSystem: the engine's UI system. Each frame, right after input is read, it lays out the
/// canvases and turns mouse, touches and injected pointers into pointer events (PointerEvents.h); in
/// the Render stage it draws the canvases over the 3D view (skipped headless, where nothing draws).
///
/// Pointer rules: the target is the topmost raycast-target graphic under the pointer (later canvas by
/// sorting order, then hierarchy order; within a canvas the later sibling, children over parents). Each
/// event goes to that object or the nearest parent with a handler for it. A click is sent when the
/// pointer is released over the object that took the press. Enter/exit follow the pointer's hover
/// chain; a touch enters on press and exits on release.
///
/// Headless use (tests, the autoplay bot):
///   auto& ui = bv::EventSystem::Ensure();
///   ui.ClickObject(button->gameObject());             // press + release at its centre, now
///   ui.ClickAt({640, 360});                           // the same at a screen point
///   ui.InjectPointer(7, bv::PointerAction::Down, p);  // device-like, handled at the next frame
///   ui.InjectPointer(7, bv::PointerAction::Move, q);
///   ui.InjectPointer(7, bv::PointerAction::Up, q);
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiMesh.h"

namespace bv {

class Canvas;
class Graphic;
class Font;
class UiRenderer;
class UiBatch;

enum class PointerAction { Down, Move, Up };

class EventSystem : public EngineSystem {
public:
    /// Screen size assumed until a renderer reports its drawable size (headless runs keep it).
    static constexpr float kDefaultWidth = 1280.0f;
    static constexpr float kDefaultHeight = 720.0f;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The running engine's UI system, or null.
    static EventSystem* Current();
    /// The running engine's UI system, added (with the input system before it) when missing.
    static EventSystem& Ensure();

    void OnFrameBegin() override;

    /// Pixels a pressed pointer moves before dragging begins.
    float dragThreshold = 10.0f;

    // ---- screen
    Vector2 screenSize() const { return screen_; }
    /// Sets the screen size in pixels (headless runs, tests); a drawing renderer overrides it.
    void SetScreenSize(float width, float height) { screen_ = {width, height}; }
    /// The screen's safe-area insets, set by the platform (the phone's cutouts, or --safe-area); they stay
    /// across engines, as the screen does.
    static void SetSafeInsets(Insets insets);
    static Insets safeInsets();
    /// The screen less its insets, in pixels (origin bottom-left). UI anchored to a point of a canvas lays
    /// out inside it; stretched rectangles (backgrounds, dimmers) still cover the whole screen.
    Rect safeArea() const;

    // ---- canvases (Canvas registers itself while enabled)
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    /// Enabled root canvases in draw order: sorting order, then hierarchy order.
    std::vector<Canvas*> SortedCanvases() const;

    /// Runs every layout group of the canvases (parents before children).
    void UpdateLayout();
    /// Raycast-target graphics under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    /// The object of the topmost graphic under the point, or null.
    SceneObject* Raycast(Vector2 screenPoint) const;
    /// Every graphic of the enabled canvases, in draw order, into the mesh.
    void BuildMesh(UiMesh& mesh) const;

    // ---- injection
    /// Queues a pointer change handled at the next frame's input stage, like a device would.
    void InjectPointer(int pointerId, PointerAction action, Vector2 screenPoint);
    /// Press and release at the point, handled now (layout first). Returns the object that got the
    /// click, or null when nothing under the point takes clicks.
    SceneObject* ClickAt(Vector2 screenPoint);
    /// Clicks at the centre of the object's rectangle; true when the click reached that object (it is
    /// on top there, and takes clicks). Whether it acts on it (an interactable Button) is its own call.
    bool ClickObject(SceneObject* object);
    /// Centre of the object's rectangle in screen pixels.
    static Vector2 ScreenCenterOf(const SceneObject* object);

    /// Pointers currently pressed (tests and the bot check that nothing is left held).
    int pressedPointerCount() const;

    /// Fonts by name, loaded once per engine (see Font.h).
    Font* GetFont(const std::string& name);
    /// Drops the baked glyphs of every font (low memory). Bytes freed.
    std::size_t ReleaseGlyphCaches();

private:
    struct Pointer {
        int id = 0;
        bool hovers = true;  // the mouse hovers; a touch only exists while pressed
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<SceneObject> enter;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        std::vector<Ref<SceneObject>> hovered;
    };
    struct Injected {
        int id;
        PointerAction action;
        Vector2 position;
    };
    enum class Source { Mouse, Touch, Injected, Click };

    Pointer& PointerFor(Source source, int id, bool hovers);
    void ProcessDevices();
    /// An input script's click step: the named active object, clicked at its centre.
    void ScriptClick(const std::string& name);
    /// A device click goes into a running input recording as a click step on that object.
    static void RecordClick(SceneObject* clicked);
    void Press(Pointer& p, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    /// Returns the object that got the click, if any.
    SceneObject* Release(Pointer& p, Vector2 position, bool cancelled);
    void Hover(Pointer& p, SceneObject* target);
    PointerEventData EventData(const Pointer& p, Vector2 delta) const;
    void EnsureOverlay();
    void Draw(int width, int height, UiBatch& batch);

    Vector2 screen_{kDefaultWidth, kDefaultHeight};
    std::vector<Ref<Canvas>> canvases_;
    std::map<std::pair<int, int>, Pointer> pointers_;
    std::vector<Injected> injected_;
    bool mouseSeen_ = false;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
    std::unique_ptr<UiRenderer> renderer_;
    UiMesh mesh_;
    int overlayId_ = 0;
    const void* overlayOwner_ = nullptr;
};

}  // namespace bv
