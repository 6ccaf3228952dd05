/*
 * Keeps the list of enabled canvases, draws them in a render overlay and turns touches, the mouse
 * and injected input into pointer events. OnFrameBegin updates the layout, then feeds the devices
 * and the injected queue into Press, Move and Release, which raycast, update hover and call the
 * handlers. A pointer keeps its press, drag and hover targets between events as Refs, because a
 * handler may destroy objects. Drawing and hit testing use one shared order, walked forwards to
 * draw and backwards to hit, so what is drawn last is hit first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTurn.h"

namespace bv {
namespace {

EventSystem* g_current = nullptr;

// The id ClickAt gives its temporary pointer; handlers see it as pointerId.
constexpr int kClickPointer = -1000;

template <typename I>
bool Handles(const SceneObject* o) {
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

/// The object itself or its nearest parent with an enabled handler of that kind.
template <typename I>
SceneObject* HandlerOf(SceneObject* o) {
    for (; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (o->activeInHierarchy() && Handles<I>(o)) return o;
    return nullptr;
}

/// Calls every enabled handler of the object; a handler may destroy or disable others meanwhile.
template <typename I>
void Execute(SceneObject* o, PointerEventData& e, void (I::*fn)(PointerEventData&)) {
    if (!o || !o->activeInHierarchy()) return;
    // Gathered before any call, so the component list is not being walked while handlers run and
    // possibly change it.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<I*>(c)->*fn)(e);
    }
}

// Only the nearest object with an enabled handler gets the event; it does not travel further up.
// That object is returned so Press can remember it, or null if there is none.
template <typename I>
SceneObject* ExecuteHierarchy(SceneObject* o, PointerEventData& e, void (I::*fn)(PointerEventData&)) {
    SceneObject* h = HandlerOf<I>(o);
    Execute(h, e, fn);
    return h;
}

/// Scene, root creation index, then sibling indices: the order objects appear in the hierarchy.
std::vector<int> HierarchyKey(const SceneObject* o) {
    // Filled from the object outwards and reversed at the end, so keys compare from the scene
    // inwards. In an ordinary scene, the child with sibling index 1 under the third root gets {1,
    // 2, 1}. A parent's key is a prefix of its children's keys and so sorts before them.
    std::vector<int> key;
    const Transform* t = o->transform();
    while (t->parent()) {
        key.push_back(t->GetSiblingIndex());
        t = t->parent();
    }
    const SceneObject* root = t->gameObject();
    int rootIndex = 0;
    if (const Scene* s = root->scene())
        for (const auto& obj : s->objects()) {
            if (obj.get() == root) break;
            if (!obj->transform()->parent()) ++rootIndex;
        }
    key.push_back(rootIndex);
    const Engine& e = Engine::Get();
    // At equal sortingOrder, canvases of the persistent scene come first and so are drawn below
    // those of other scenes.
    key.push_back(root->scene() == &const_cast<Engine&>(e).persistentScene() ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return key;
}

// Depth first with the parent ahead of its children, so children are drawn over it. An inactive
// object cuts off its whole subtree. Nested canvases are walked like any other object, which makes
// them part of the outer one.
void CollectGraphics(SceneObject* o, std::vector<Graphic*>& out) {
    if (!o->activeInHierarchy()) return;
    for (Graphic* g : o->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* ch : o->transform()->children()) CollectGraphics(ch->gameObject(), out);
}

// Outer groups are listed before the groups inside them, so UpdateLayout lets a parent place a
// group before that group arranges its own children.
void CollectLayout(SceneObject* o, std::vector<LayoutGroup*>& out) {
    if (!o->activeInHierarchy()) return;
    for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
        if (g->enabled()) out.push_back(g);
    for (Transform* ch : o->transform()->children()) CollectLayout(ch->gameObject(), out);
}

}  // namespace

EventSystem::EventSystem() { g_current = this; }

EventSystem::~EventSystem() {
    // The overlay callback captures this, so it must not outlive the event system. Comparing with
    // the current render system avoids a call into one that has since gone or been replaced.
    if (overlayOwner_ && RenderSystem::Current() == overlayOwner_)
        RenderSystem::Current()->RemoveOverlayPass(overlayId_);
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::Current() { return Engine::TryGet() ? g_current : nullptr; }

EventSystem& EventSystem::Ensure() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<EventSystem>()) return *s;
    // Pointer events read this frame's input, so the input system must run first.
    InputSystem::Ensure();
    return *e.AddSystem(std::make_unique<EventSystem>());
}

// ---- canvases

void EventSystem::AddCanvas(Canvas* canvas) {
    // Removing first keeps a canvas from being listed twice, and also drops refs to destroyed
    // canvases.
    RemoveCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r.get() || r.get() == canvas; });
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    // Keys are computed once per canvas rather than in the comparison, since each one may walk the
    // scene's object list.
    std::vector<Entry> entries;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            entries.push_back({c, HierarchyKey(c->gameObject())});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.canvas);
    return out;
}

namespace {
Insets& ScreenInsets() {
    // Shared by all event systems and kept when one is destroyed.
    static Insets insets;
    return insets;
}
}  // namespace

void EventSystem::SetSafeInsets(Insets insets) {
    insets.left = std::max(insets.left, 0.0f);
    insets.top = std::max(insets.top, 0.0f);
    insets.right = std::max(insets.right, 0.0f);
    insets.bottom = std::max(insets.bottom, 0.0f);
    ScreenInsets() = insets;
}
Insets EventSystem::safeInsets() { return ScreenInsets(); }

Rect EventSystem::safeArea() const {
    const Insets& in = ScreenInsets();
    const Rect screen{0.0f, 0.0f, screen_.x, screen_.y};
    // Insets wider than the screen leave an empty area at the edge rather than a negative one.
    return Rect::MinMax({in.left, in.bottom}, {screen_.x - in.right, screen_.y - in.top}).Intersect(screen);
}

void EventSystem::UpdateLayout() {
    std::vector<LayoutGroup*> groups;
    for (Canvas* c : SortedCanvases()) CollectLayout(c->gameObject(), groups);
    for (LayoutGroup* g : groups) g->SetLayout();
}

// Canvases and the graphics within them are both walked backwards, so the topmost hit comes first.
std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<Graphic*> hits;
    const auto canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> graphics;
        CollectGraphics((*it)->gameObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->Raycast(p)) hits.push_back(*g);
    }
    return hits;
}

// Same order as RaycastAll, but stops at the first hit.
SceneObject* EventSystem::Raycast(Vector2 p) const {
    const auto canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> graphics;
        CollectGraphics((*it)->gameObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->Raycast(p)) return (*g)->gameObject();
    }
    return nullptr;
}

void EventSystem::BuildMesh(UiMesh& mesh) const {
    for (Canvas* c : SortedCanvases()) {
        std::vector<Graphic*> graphics;
        CollectGraphics(c->gameObject(), graphics);
        for (Graphic* g : graphics) {
            // Marks where this graphic's vertices begin, so its turn is applied to them and not to
            // the graphics already in the mesh.
            const std::size_t first = mesh.vertices.size();
            g->Populate(mesh, g->placement());
            UiTurn::Of(g->gameObject()).ApplyTo(mesh, first);
        }
    }
}

// ---- pointers

EventSystem::Pointer& EventSystem::PointerFor(Source source, int id, bool hovers) {
    // The source is part of the key, so finger 0 and injected pointer 0 stay separate. An existing
    // pointer keeps its state and the hovers value it was created with.
    auto [it, added] = pointers_.try_emplace({static_cast<int>(source), id});
    if (added) {
        it->second.id = id;
        it->second.hovers = hovers;
    }
    return it->second;
}

// A copy of the pointer's state, so what a handler changes in the event does not reach the
// pointer. Press and Release fill in pointerCurrentRaycast themselves.
PointerEventData EventSystem::EventData(const Pointer& p, Vector2 delta) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pointerEnter = p.enter.get();
    e.pointerPress = p.press.get();
    e.pointerDrag = p.drag.get();
    e.eligibleForClick = p.eligibleForClick;
    e.dragging = p.dragging;
    return e;
}

void EventSystem::Hover(Pointer& p, SceneObject* target) {
    // A null target does not return here, because moving off into empty space must still send the
    // exits.
    if (target && target == p.enter.get()) return;
    std::vector<SceneObject*> chain;
    for (SceneObject* o = target; o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        chain.push_back(o);
    const auto inNew = [&](SceneObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    const std::vector<Ref<SceneObject>> old = std::move(p.hovered);
    p.hovered.clear();
    // Both lists run from the innermost object outwards, so the first old object also in the new
    // chain is the deepest shared one. Moving from child B to child C of the same parent A, B gets
    // an exit and C an enter, while A hears nothing.
    SceneObject* common = nullptr;
    for (const auto& r : old)
        if (SceneObject* o = r.get(); o && inNew(o)) {
            common = o;
            break;
        }
    // Set ahead of the exit calls, so their handlers already see the new object in pointerEnter.
    p.enter = target;
    for (const auto& r : old) {
        SceneObject* o = r.get();
        if (o == common && common) break;
        if (!o) continue;
        PointerEventData e = EventData(p, {});
        Execute<IPointerExitHandler>(o, e, &IPointerExitHandler::OnPointerExit);
    }
    for (SceneObject* o : chain) p.hovered.emplace_back(o);
    for (const auto& r : std::vector<Ref<SceneObject>>(p.hovered)) {
        SceneObject* o = r.get();
        if (!o || o == common) break;
        PointerEventData e = EventData(p, {});
        Execute<IPointerEnterHandler>(o, e, &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    p.position = position;
    SceneObject* hit = Raycast(position);
    // Hover comes before the down event, so an object gets its enter before its down, for touches
    // too.
    Hover(p, hit);
    p.down = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = position;
    p.press = nullptr;
    // Chosen once at the press and kept until release, so a drag goes on after the pointer has
    // left the object.
    p.drag = HandlerOf<IDragHandler>(hit);
    PointerEventData e = EventData(p, {});
    e.pointerCurrentRaycast = hit;
    SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, e, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not downs can still take the press; Release needs it in
    // order to click.
    if (!press) press = HandlerOf<IPointerClickHandler>(hit);
    p.press = press;
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    const Vector2 delta = position - p.position;
    // Stored even if nothing else happens, so the next delta is measured from here.
    p.position = position;
    if (!p.down && !p.hovers) return;
    Hover(p, Raycast(position));
    if (!p.down || delta.sqrMagnitude() <= 0.0f) return;
    SceneObject* drag = p.drag.get();
    if (!drag) return;
    // Distance counts from the press point, not from the last move, so slow drags begin too: with
    // a threshold of 10 and steps of 4 pixels, the third step reaches 12 and starts the drag.
    if (!p.dragging && (position - p.pressPosition).magnitude() >= dragThreshold) {
        PointerEventData e = EventData(p, delta);
        Execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
        // Dragging something else than what took the press (a list under a button) ends that press.
        if (SceneObject* press = p.press.get(); press && press != drag) {
            PointerEventData up = EventData(p, delta);
            Execute<IPointerUpHandler>(press, up, &IPointerUpHandler::OnPointerUp);
            p.eligibleForClick = false;
            p.press = nullptr;
        }
    }
    if (p.dragging) {
        PointerEventData e = EventData(p, delta);
        e.dragging = true;
        Execute<IDragHandler>(drag, e, &IDragHandler::OnDrag);
    }
}

SceneObject* EventSystem::Release(Pointer& p, Vector2 position, bool cancelled) {
    const Vector2 delta = position - p.position;
    p.position = position;
    SceneObject* hit = Raycast(position);
    SceneObject* press = p.press.get();
    SceneObject* clicked = nullptr;
    // Handlers run in the order up, click, end of drag, then hover changes. A cancelled release
    // still sends the up and the end of drag, but no click.
    PointerEventData e = EventData(p, delta);
    e.pointerCurrentRaycast = hit;
    if (press) Execute<IPointerUpHandler>(press, e, &IPointerUpHandler::OnPointerUp);
    // The object that took the press must also be the nearest click handler under the release
    // point, so sliding off a button before lifting gives no click.
    if (!cancelled && press && p.eligibleForClick && press == HandlerOf<IPointerClickHandler>(hit)) {
        PointerEventData c = EventData(p, delta);
        Execute<IPointerClickHandler>(press, c, &IPointerClickHandler::OnPointerClick);
        clicked = press;
    }
    if (SceneObject* drag = p.drag.get(); drag && p.dragging) {
        PointerEventData d = EventData(p, delta);
        Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    // Cleared only after the handlers above, whose events still carry the press and drag targets.
    p.down = p.dragging = p.eligibleForClick = false;
    p.press = nullptr;
    p.drag = nullptr;
    // A lifted finger hovers nothing; the mouse keeps hovering what is under it.
    Hover(p, p.hovers ? hit : nullptr);
    return clicked;
}

void EventSystem::ProcessDevices() {
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    std::vector<int> seen;
    for (const Touch& t : in->touches()) {
        seen.push_back(t.fingerId);
        Pointer& p = PointerFor(Source::Touch, t.fingerId, false);
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger id that begins again while still down has its old press cancelled
                // before the new one starts.
                if (p.down) Release(p, t.position, true);
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger first noticed in mid-touch is pressed where it is now, since there is
                // no earlier press to continue.
                if (!p.down)
                    Press(p, t.position);
                else
                    Move(p, t.position);
                break;
            case TouchPhase::Ended:
                // Down and up within one frame arrive as one ended touch: still a tap.
                if (!p.down) Press(p, t.position);
                RecordClick(Release(p, t.position, false));
                break;
            case TouchPhase::Canceled:
                if (p.down) Release(p, t.position, true);
                break;
        }
    }
    // Finished touches and fingers that vanished without an end.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool touch = it->first.first == static_cast<int>(Source::Touch);
        const bool present = std::find(seen.begin(), seen.end(), it->first.second) != seen.end();
        if (touch && (!present || !it->second.down)) {
            // Sends the up and the end of drag while the pointer still exists, so no handler is
            // left believing it is held.
            if (it->second.down) Release(it->second, it->second.position, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }

    const bool downEdge = in->GetKeyDown(KeyCode::Mouse0);
    const bool upEdge = in->GetKeyUp(KeyCode::Mouse0);
    // Until the mouse moves or is pressed there is no mouse pointer, so its resting position
    // hovers nothing. Once seen, it stays in use.
    if (in->mouseDelta().sqrMagnitude() > 0.0f || downEdge || upEdge || in->GetKey(KeyCode::Mouse0))
        mouseSeen_ = true;
    if (!mouseSeen_) return;
    Pointer& m = PointerFor(Source::Mouse, kMousePointer, true);
    const Vector2 pos = in->mousePosition();
    // When both edges fall in one frame, the press comes first and the release follows at once,
    // which gives a full click.
    if (downEdge && !m.down) Press(m, pos);
    if (upEdge && m.down) RecordClick(Release(m, pos, false));
    if (!downEdge && !upEdge) {
        if (m.down && !in->GetKey(KeyCode::Mouse0))
            Release(m, pos, true);  // released while we missed it
        else
            Move(m, pos);
    }
}

void EventSystem::OnFrameBegin() {
    if (RenderSystem* r = RenderSystem::Current()) {
        // A zero-sized render target keeps the last known screen size.
        if (r->width() > 0 && r->height() > 0)
            screen_ = {static_cast<float>(r->width()), static_cast<float>(r->height())};
        EnsureOverlay();
    }
    InputSystem* in = InputSystem::Current();
    if (in)
        for (const std::string& name : in->TakeScriptClicks()) ScriptClick(name);
    const bool devices =
        in && (!in->touches().empty() || mouseSeen_ || in->mouseDelta().sqrMagnitude() > 0.0f ||
               in->GetKey(KeyCode::Mouse0) || in->GetKeyUp(KeyCode::Mouse0));
    // Pointers left from earlier frames also count as work: a finger that vanished must still be
    // released even when no device reports anything.
    if (!devices && injected_.empty() && pointers_.empty()) return;
    // Hits are tested against the layout as it is now, not as it was last drawn.
    UpdateLayout();
    ProcessDevices();
    // Handlers may inject more; those wait for the next frame.
    const std::vector<Injected> queue = std::move(injected_);
    injected_.clear();
    for (const Injected& i : queue) {
        Pointer& p = PointerFor(Source::Injected, i.id, false);
        switch (i.action) {
            case PointerAction::Down:
                if (p.down) Release(p, i.position, true);
                Press(p, i.position);
                break;
            case PointerAction::Move:
                // Injected pointers do not hover, so a move without a press is ignored.
                if (p.down) Move(p, i.position);
                break;
            case PointerAction::Up:
                if (p.down) Release(p, i.position, false);
                // Forgotten after each up, so the next down with this id starts from a fresh
                // pointer.
                pointers_.erase({static_cast<int>(Source::Injected), i.id});
                break;
        }
    }
}

void EventSystem::ScriptClick(const std::string& name) {
    SceneObject* target = SceneObject::Find(name);
    if (!target)
        Log::Warning("input script: no active object \"{}\" to click", name);
    else if (!ClickObject(target))
        Log::Warning("input script: the click at the centre of \"{}\" did not reach it", name);
}

void EventSystem::RecordClick(SceneObject* clicked) {
    InputSystem* in = InputSystem::Current();
    // Stores the object's name, which is also what ScriptClick looks objects up by.
    if (clicked && in && in->recording()) in->RecordClick(clicked->name());
}

void EventSystem::InjectPointer(int pointerId, PointerAction action, Vector2 screenPoint) {
    // Only queued here; OnFrameBegin handles it after the real devices.
    injected_.push_back({pointerId, action, screenPoint});
}

// Presses and releases within the call, using a pointer that is not in pointers_, so held fingers
// and the mouse keep their state. Returns the object that was clicked, or null if nothing took the
// click.
SceneObject* EventSystem::ClickAt(Vector2 screenPoint) {
    UpdateLayout();
    Pointer p;
    p.id = kClickPointer;
    p.hovers = false;
    Press(p, screenPoint);
    return Release(p, screenPoint, false);
}

bool EventSystem::ClickObject(SceneObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    UpdateLayout();
    // The click may destroy the object, so it is read back through a Ref afterwards.
    Ref<SceneObject> target(object);
    SceneObject* clicked = ClickAt(ScreenCenterOf(object));
    SceneObject* o = target.get();
    // An ancestor taking the click counts as success, as when a label sits inside a button. The
    // result is false if something else covers the centre and takes the click.
    return clicked && o && (clicked == o || o->transform()->IsChildOf(clicked->transform()));
}

Vector2 EventSystem::ScreenCenterOf(const SceneObject* object) {
    return UiTurn::Of(object).Apply(RectTransform::PlacementOf(object).rect.center());
}

int EventSystem::pressedPointerCount() const {
    return static_cast<int>(
        std::count_if(pointers_.begin(), pointers_.end(), [](const auto& kv) { return kv.second.down; }));
}

std::size_t EventSystem::ReleaseGlyphCaches() {
    std::size_t bytes = 0;
    for (auto& [name, font] : fonts_)
        if (font) bytes += font->ReleaseGlyphs();
    return bytes;
}

Font* EventSystem::GetFont(const std::string& name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
    std::string error;
    std::unique_ptr<Font> f = Font::Load(name, error);
    if (!f) Log::Error("UI: font \"{}\" not loaded: {}", name, error);
    // Failures are cached as well, so a missing font is tried and logged once, not at every
    // lookup.
    return fonts_.emplace(name, std::move(f)).first->second.get();
}

// ---- drawing

void EventSystem::EnsureOverlay() {
    RenderSystem* r = RenderSystem::Current();
    // Called every frame, but adds the pass only once per render system; a new render system gets
    // its own.
    if (!r || overlayOwner_ == r) return;
    overlayId_ = r->AddOverlayPass(
        [this](const OverlayContext& ctx) {
            if (ctx.batch) Draw(ctx.width, ctx.height, *ctx.batch);
        },
        0);
    overlayOwner_ = r;
}

void EventSystem::Draw(int width, int height, UiBatch& batch) {
    if (width <= 0 || height <= 0) return;
    // Takes the size of the pass being drawn, so layout and scale fit this target.
    screen_ = {static_cast<float>(width), static_cast<float>(height)};
    // Objects may have changed since the frame began, so the layout is brought up to date before
    // the mesh is built.
    UpdateLayout();
    mesh_.Clear();
    BuildMesh(mesh_);
    // Created at the first draw, so an event system that never draws has no renderer.
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->Draw(mesh_, batch);
}

}  // namespace bv
