/*
 * Gathers input from SDL, scripts, injection and on-screen controls into one queue and applies it
 * once per frame, so game code sees a steady state for the whole frame. The Queue, pad and alias
 * calls store a Change that names its handler; OnFrameBegin clears last frame's edges, polls SDL,
 * feeds due script events, applies the batch and then ramps the axes. Key changes from any source
 * meet in Transition, which sets the edges, records them and passes them along aliases. Queries
 * only read the result.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/SdlKeyMap.h"
#include "engine/scene/Fields.h"

namespace bv {
namespace {

// Each source owns one bit in a key's source mask. Pads take the bits from kFirstPadBit up, one
// per slot, so slot 1 has bit 5; source values must stay below 4 or they would share a bit with a
// pad.
constexpr std::uint32_t Bit(InputSource s) { return 1u << static_cast<int>(s); }
constexpr int kFirstPadBit = 4;
// Limits how far a press travels along aliases. In a chain A to B to C to D to E to F, pressing A
// reaches E, four steps on, and stops there.
constexpr int kMaxAliasDepth = 4;
// Sticks and triggers read as pressed past half way and released below 0.4, so a resting hand does not
// chatter.
constexpr float kPressAt = 0.5f;
constexpr float kReleaseAt = 0.4f;

std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
// Must hold before Index is used on the key table: None and Count_ are markers, not keys.
bool Valid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count_; }

/// Named axes: keys for each end, and the pad axis that drives it.
struct AxisDef {
    std::string_view name;
    // None fills an unused place; DigitalAxis skips it, so an axis may be driven by the stick
    // alone.
    std::array<KeyCode, 2> negative;
    std::array<KeyCode, 2> positive;
    PadAxis padAxis;
};
constexpr std::array<AxisDef, 4> kAxes = {{
    {"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}, PadAxis::LeftX},
    {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}, PadAxis::LeftY},
    {"Joypad Left-Right", {KeyCode::None, KeyCode::None}, {KeyCode::None, KeyCode::None}, PadAxis::LeftX},
    {"Joypad Up-Down", {KeyCode::None, KeyCode::None}, {KeyCode::None, KeyCode::None}, PadAxis::LeftY},
}};

// The result points into the constant table, so it stays valid for the whole run.
const AxisDef* FindAxis(std::string_view name) {
    for (const auto& a : kAxes)
        if (a.name == name) return &a;
    return nullptr;
}

// Rescales what lies beyond the dead zone so that the output starts at 0 instead of jumping. With
// a zone of 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and the sign is put back at the
// end.
float DeadZone(float v) {
    const float a = std::fabs(v);
    if (a <= InputSystem::kStickDeadZone) return 0.0f;
    const float scaled =
        std::min(1.0f, (a - InputSystem::kStickDeadZone) / (1.0f - InputSystem::kStickDeadZone));
    return v < 0.0f ? -scaled : scaled;
}

float MoveTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

/// The keys a pad reports: JoystickButton0..11 then the four directions.
constexpr std::array<KeyCode, 16> kPadKeys = {
    KeyCode::JoystickButton0, KeyCode::JoystickButton1, KeyCode::JoystickButton2,  KeyCode::JoystickButton3,
    KeyCode::JoystickButton4, KeyCode::JoystickButton5, KeyCode::JoystickButton6,  KeyCode::JoystickButton7,
    KeyCode::JoystickButton8, KeyCode::JoystickButton9, KeyCode::JoystickButton10, KeyCode::JoystickButton11,
    KeyCode::JoystickUp,      KeyCode::JoystickDown,    KeyCode::JoystickLeft,     KeyCode::JoystickRight};

}  // namespace

struct InputSystem::Pad {
    PadInfo info;
    std::array<bool, static_cast<std::size_t>(PadButton::Count_)> buttons{};
    std::array<float, static_cast<std::size_t>(PadAxis::Count_)> axes{};
    std::array<bool, kPadKeys.size()> keys{};  // what this pad holds now
    // Owned by the pad and closed when it goes. Null for a pad made through ConnectPad, which has
    // no SDL device behind it.
    SDL_GameController* controller = nullptr;
    // Two pads have different slots and so different bits; one letting go of a button does not
    // release it for the other.
    std::uint32_t bit() const { return 1u << (kFirstPadBit + info.slot); }
    bool button(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    float axis(PadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
};

// One shape serves all kinds of change, and the handler decides which fields count. The control
// field, for example, carries a touch phase, a pad button or a pad axis as an int.
struct InputSystem::Change {
    using Handler = void (InputSystem::*)(const Change&);
    Handler apply = &InputSystem::ApplyKey;  // what applying the change does
    KeyCode key = KeyCode::None;
    KeyCode key2 = KeyCode::None;
    InputSource source = InputSource::Injected;
    bool down = false;
    int id = 0;
    int control = 0;
    float value = 0.0f;
    Vector2 position;
    std::string text;
    const void* owner = nullptr;
    // A waiting change owns this handle until ApplyPadAdd gives it to a pad or closes it.
    SDL_GameController* controller = nullptr;
};

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    for (auto& p : pads_)
        if (p->controller) SDL_GameControllerClose(p->controller);
    // Pads that were opened but never applied still sit in the queue with their handles. All
    // handles are closed before the subsystem is shut down, and that is done only if this object
    // started it.
    for (auto& c : queue_)
        if (c.controller) SDL_GameControllerClose(c.controller);
    if (sdlPadsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputSystem* InputSystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<InputSystem>() : nullptr;
}

InputSystem& InputSystem::Ensure() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<InputSystem>()) return *s;
    return *e.AddSystem(std::make_unique<InputSystem>());
}

// ------------------------------------------------------------------------------------------------ frame

void InputSystem::OnFrameBegin() {
    // Edges last one frame: they are cleared here, before this frame's changes can set them again.
    for (auto& k : keys_) k.down = k.up = false;
    mouseDelta_ = {};
    // Finished touches stayed in the list through the last frame so that readers could see how
    // they ended; now they go.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A finger that sends nothing this frame must read as resting, so this is the starting state
    // that the batch below may overwrite.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // Headless runs never start SDL video; then only queued changes count.
    if (SDL_WasInit(SDL_INIT_VIDEO)) PollSdl();

    // The counter starts at 0, so events of frame 0 run in the first stage after PlayScript. They
    // are queued before the batch is taken and therefore count in this same frame. Clicks go to a
    // separate list because they name a UI object, not a key.
    while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= scriptFrame_) {
        const auto& e = script_[scriptNext_++];
        if (e.kind == InputScriptEvent::Kind::Axis)
            QueueAxis(e.axis, InputSource::Injected, e.value);
        else if (e.kind == InputScriptEvent::Kind::Click)
            scriptClicks_.push_back(e.axis);
        else
            QueueKey(e.key, InputSource::Injected, e.kind == InputScriptEvent::Kind::KeyDown);
    }
    ++scriptFrame_;

    // Changes queued while applying (none today) wait for the next frame.
    std::vector<Change> batch;
    // Taking the queue away first also keeps the loop valid: a handler that queued something would
    // otherwise grow the vector being walked.
    batch.swap(queue_);
    for (const auto& c : batch) Apply(c);

    // Runs after the batch so that a key pressed this frame already moves its axis.
    UpdateAxes(Time::unscaledDeltaTime);
    // Counted after applying, so changes applied in the first stage after StartRecording carry
    // frame 0.
    if (recording_) ++recordFrame_;
}

// ------------------------------------------------------------------------------------------------ queries

bool InputSystem::GetKey(KeyCode key) const { return Valid(key) && keys_[Index(key)].held(); }
bool InputSystem::GetKeyDown(KeyCode key) const { return Valid(key) && keys_[Index(key)].down; }
bool InputSystem::GetKeyUp(KeyCode key) const { return Valid(key) && keys_[Index(key)].up; }

bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.held(); });
}
bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; });
}

// Looks at direct holds only; a key held through an alias is counted elsewhere and does not show
// here.
bool InputSystem::HeldBy(KeyCode key, InputSource source) const {
    return Valid(key) && (keys_[Index(key)].sources & Bit(source)) != 0;
}

// Opposite keys held together cancel out to 0. The flag is only ever set, never cleared, so a
// caller can pass the same one to AnalogAxis and learn whether either knew the name.
float InputSystem::DigitalAxis(std::string_view name, bool& known) const {
    const AxisDef* def = FindAxis(name);
    if (!def) return 0.0f;
    known = true;
    auto any = [&](const std::array<KeyCode, 2>& ks) {
        return std::any_of(ks.begin(), ks.end(), [&](KeyCode k) { return k != KeyCode::None && GetKey(k); });
    };
    return (any(def->positive) ? 1.0f : 0.0f) - (any(def->negative) ? 1.0f : 0.0f);
}

// The strongest deflection wins and nothing is added up: a stick at 0.3 after the dead zone and a
// set value of -0.8 give -0.8. Set values skip the dead zone, which is meant for sticks.
float InputSystem::AnalogAxis(std::string_view name, bool& known) const {
    float best = 0.0f;
    auto take = [&](float v) {
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    if (const AxisDef* def = FindAxis(name)) {
        known = true;
        for (const auto& p : pads_) take(DeadZone(p->axis(def->padAxis)));
    }
    if (auto it = setAxes_.find(name); it != setAxes_.end()) {
        known = true;
        for (const auto& v : it->second) take(v.value);
    }
    return best;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    bool known = false;
    const float digital = DigitalAxis(name, known);
    const float analog = AnalogAxis(name, known);
    // Remembers the name so that a query made every frame logs its warning once.
    if (!known && std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
        warnedAxes_.emplace_back(name);
        Log::Warning("input axis '{}' is not set up", name);
    }
    return std::fabs(analog) > std::fabs(digital) ? analog : digital;
}

// Only key-driven input ramps; sticks and set values come through at once when they are stronger
// than the ramp. Names outside the fixed table have no ramp and take the raw value.
float InputSystem::GetAxis(std::string_view name) const {
    bool known = false;
    const float analog = AnalogAxis(name, known);
    float smooth = 0.0f;
    if (auto it = smoothed_.find(name); it != smoothed_.end())
        smooth = it->second;
    else if (!FindAxis(name))
        return GetAxisRaw(name);  // warns once when unknown
    return std::fabs(analog) > std::fabs(smooth) ? analog : smooth;
}

void InputSystem::UpdateAxes(float dt) {
    for (const auto& def : kAxes) {
        bool known = false;
        const float target = DigitalAxis(def.name, known);
        auto it = smoothed_.find(def.name);  // by view: a frame makes no key strings
        if (it == smoothed_.end()) it = smoothed_.emplace(std::string(def.name), 0.0f).first;
        float& s = it->second;
        // Switching from right to left drops to 0 first. At 0.6 with target -1 and a step of 0.3,
        // the value becomes -0.3 in this frame instead of sliding through 0.3. Letting go has
        // target 0 and ramps down normally.
        if (target != 0.0f && s != 0.0f && (target > 0.0f) != (s > 0.0f))
            s = 0.0f;  // reversal starts from rest
        s = MoveTowards(s, target, kAxisSensitivity * dt);
    }
}

std::vector<PadInfo> InputSystem::pads() const {
    std::vector<PadInfo> out;
    for (const auto& p : pads_) out.push_back(p->info);
    return out;
}

// ------------------------------------------------------------------------------------------------ queueing

void InputSystem::Queue(Change c) { queue_.push_back(std::move(c)); }

void InputSystem::QueueKey(KeyCode key, InputSource source, bool down) {
    // Stops invalid keys at the door, because ApplyKey indexes the key table without checking.
    if (!Valid(key)) return;
    Change c;
    c.apply = &InputSystem::ApplyKey;
    c.key = key;
    c.source = source;
    c.down = down;
    Queue(std::move(c));
}

void InputSystem::QueueAxis(std::string name, InputSource source, float value) {
    // NaN would pass through clamp unchanged and then spoil the comparisons that choose the
    // strongest value.
    if (!std::isfinite(value)) return;
    Change c;
    c.apply = &InputSystem::ApplyAxis;
    c.text = std::move(name);
    c.source = source;
    c.value = std::clamp(value, -1.0f, 1.0f);
    Queue(std::move(c));
}

void InputSystem::QueueMousePosition(Vector2 position) {
    Change c;
    c.apply = &InputSystem::ApplyMouse;
    c.position = position;
    Queue(std::move(c));
}

void InputSystem::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Change c;
    c.apply = &InputSystem::ApplyTouch;
    c.id = fingerId;
    // The phase travels as an int in the shared field, and ApplyTouch casts it back.
    c.control = static_cast<int>(phase);
    c.position = position;
    Queue(std::move(c));
}

void InputSystem::QueueReleaseAll(InputSource source) {
    Change c;
    c.apply = &InputSystem::ApplyReleaseAll;
    c.source = source;
    Queue(std::move(c));
}

// Leaves pads and the Injected source alone, so keys held by a running script stay down.
void InputSystem::QueueReleaseEverything() {
    Change c;
    c.apply = &InputSystem::ApplyCancelTouches;
    Queue(std::move(c));
    for (InputSource s : {InputSource::Keyboard, InputSource::Mouse, InputSource::Virtual})
        QueueReleaseAll(s);
}

// The id is looked up among SDL's pads too, so it must differ from theirs; ApplyPadAdd ignores an
// id that is already connected.
void InputSystem::ConnectPad(int id, std::string name) {
    Change c;
    c.apply = &InputSystem::ApplyPadAdd;
    c.id = id;
    c.text = std::move(name);
    Queue(std::move(c));
}

void InputSystem::DisconnectPad(int id) {
    Change c;
    c.apply = &InputSystem::ApplyPadRemove;
    c.id = id;
    Queue(std::move(c));
}

void InputSystem::SetPadButton(int id, PadButton button, bool down) {
    if (button >= PadButton::Count_) return;
    Change c;
    c.apply = &InputSystem::ApplyPadButton;
    c.id = id;
    c.control = static_cast<int>(button);
    c.down = down;
    Queue(std::move(c));
}

void InputSystem::SetPadAxis(int id, PadAxis axis, float value) {
    if (axis >= PadAxis::Count_ || !std::isfinite(value)) return;
    Change c;
    c.apply = &InputSystem::ApplyPadAxis;
    c.id = id;
    c.control = static_cast<int>(axis);
    c.value = std::clamp(value, -1.0f, 1.0f);
    Queue(std::move(c));
}

// The owner is a tag compared by address, so that RemoveKeyAliases can drop a whole set. A key may
// not alias itself, as its own press would then keep it held.
void InputSystem::AddKeyAlias(const void* owner, KeyCode from, KeyCode to) {
    if (!Valid(from) || !Valid(to) || from == to) return;
    Change c;
    c.apply = &InputSystem::ApplyAliasAdd;
    c.owner = owner;
    c.key = from;
    c.key2 = to;
    Queue(std::move(c));
}

void InputSystem::RemoveKeyAliases(const void* owner) {
    Change c;
    c.apply = &InputSystem::ApplyAliasRemove;
    c.owner = owner;
    Queue(std::move(c));
}

// Replaces a script that is still playing and starts again from frame 0. Keys the earlier one left
// down are not released.
void InputSystem::PlayScript(const InputScript& script) {
    script_ = script.Sorted();
    scriptNext_ = 0;
    scriptFrame_ = 0;
}

void InputSystem::StartRecording() {
    recording_ = true;
    recordFrame_ = 0;
    record_ = InputScript{};
    // Forgets the last recorded values, so an axis is compared with 0 when it next changes.
    recordedAxes_.clear();
}

InputScript InputSystem::StopRecording() {
    recording_ = false;
    // Moves the recording out; StartRecording puts a fresh script in its place before the next
    // use.
    return std::move(record_);
}

// After the stage of frame 5 the counter stands at 6, so the click is stored with 5. The lower
// bound of 0 covers a click that comes before any stage was counted.
void InputSystem::RecordClick(const std::string& objectName) {
    if (!recording_ || objectName.empty()) return;
    // The UI handles pointers after this frame's input stage has counted the frame; the click belongs to
    // the frame it happened in, where a replay performs it again.
    record_.Add(
        {std::max(recordFrame_ - 1, 0), InputScriptEvent::Kind::Click, KeyCode::None, objectName, 0.0f});
}

// Overwrites the event's frame, which is why callers simply pass 0.
void InputSystem::Record(InputScriptEvent e) {
    if (!recording_) return;
    e.frame = recordFrame_;
    record_.Add(std::move(e));
}

// ------------------------------------------------------------------------------------------------ applying

InputSystem::Pad* InputSystem::FindPad(int id) {
    for (auto& p : pads_)
        if (p->info.id == id) return p.get();
    return nullptr;
}

void InputSystem::Apply(const Change& c) { (this->*c.apply)(c); }

void InputSystem::ApplyKey(const Change& c) {
    KeyState& k = keys_[Index(c.key)];
    // Several on-screen controls can hold the same key, so their presses are counted: after two
    // presses and one release the key is still held. Other sources send plain on and off, where a
    // repeated press changes nothing. A release without a press is ignored so that the count
    // cannot fall below zero.
    if (c.source == InputSource::Virtual) {
        if (c.down) {
            ++k.virtualCount;
        } else if (k.virtualCount > 0) {
            --k.virtualCount;
        }
        SetSource(c.key, Bit(InputSource::Virtual), k.virtualCount > 0);
    } else {
        SetSource(c.key, Bit(c.source), c.down);
    }
}

// Keeps one value per source and name. Setting 0 removes that source's value, so the axis falls
// back to the other sources and the devices.
void InputSystem::ApplyAxis(const Change& c) {
    auto& values = setAxes_[c.text];
    auto it =
        std::find_if(values.begin(), values.end(), [&](const AxisValue& v) { return v.source == c.source; });
    if (c.value == 0.0f) {
        if (it != values.end()) values.erase(it);
    } else if (it != values.end()) {
        it->value = c.value;
    } else {
        values.push_back({c.value, c.source});
    }
    if (values.empty()) setAxes_.erase(c.text);
    // Records the combined value, not each source's, because a replay plays everything as one
    // source. With 0.5 from a control and -0.8 injected, -0.8 is recorded; when the injected one
    // returns to 0, 0.5 is recorded. Repeats of the same value are left out.
    if (recording_) {
        float now = 0.0f;
        if (auto found = setAxes_.find(c.text); found != setAxes_.end())
            for (const auto& v : found->second)
                if (std::fabs(v.value) > std::fabs(now)) now = v.value;
        auto& last = recordedAxes_[c.text];
        if (now != last) Record({0, InputScriptEvent::Kind::Axis, KeyCode::None, c.text, now});
        last = now;
    }
}

void InputSystem::ApplyMouse(const Change& c) {
    // Adds up several moves in one frame: from x 10 to 14 and then 11 gives a delta of 4 - 3 = 1.
    mouseDelta_ = mouseDelta_ + (c.position - mouse_);
    mouse_ = c.position;
}

void InputSystem::ApplyTouch(const Change& c) {
    const auto phase = static_cast<TouchPhase>(c.control);
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == c.id; });
    if (phase == TouchPhase::Began) {
        // A finger that begins again replaces its old entry, so an id is in the list at most once.
        // Other phases for an unknown finger are dropped.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({c.id, c.position, {}, TouchPhase::Began});
    } else if (it != touches_.end()) {
        it->deltaPosition = it->deltaPosition + (c.position - it->position);
        it->position = c.position;
        // A touch that began this frame keeps Began until it moves on the next one.
        if (phase != TouchPhase::Moved || it->phase != TouchPhase::Began) it->phase = phase;
    }
}

void InputSystem::ApplyReleaseAll(const Change& c) {
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        // The count has to be cleared with the bit; a leftover count would keep the key held after
        // the next press and release.
        if (c.source == InputSource::Virtual) keys_[i].virtualCount = 0;
        SetSource(static_cast<KeyCode>(i), Bit(c.source), false);
    }
    // Drops only this source's axis values, and a name with none left goes away entirely. Erasing
    // returns the next entry, so the loop must not step forward as well.
    for (auto it = setAxes_.begin(); it != setAxes_.end();) {
        std::erase_if(it->second, [&](const AxisValue& v) { return v.source == c.source; });
        it = it->second.empty() ? setAxes_.erase(it) : std::next(it);
    }
}

void InputSystem::ApplyCancelTouches(const Change&) {
    // Reported once as cancelled (the UI lets go of what they pressed), then gone.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Canceled;
        t.deltaPosition = {};
    }
}

void InputSystem::ApplyPadAdd(const Change& c) {
    if (FindPad(c.id)) {
        // The device was opened a second time for this change, and each open needs its own close.
        if (c.controller) SDL_GameControllerClose(c.controller);
        return;
    }
    // Finds the lowest free slot: with slots 0 and 2 taken, the new pad gets 1. Slots of the other
    // pads do not move when one leaves.
    int slot = 0;
    while (slot < kMaxPads &&
           std::any_of(pads_.begin(), pads_.end(), [&](auto& p) { return p->info.slot == slot; }))
        ++slot;
    if (slot == kMaxPads) {
        Log::Warning("gamepad '{}' ignored: {} pads are connected already", c.text, kMaxPads);
        if (c.controller) SDL_GameControllerClose(c.controller);
        return;
    }
    auto pad = std::make_unique<Pad>();
    pad->info = {c.id, slot, c.text};
    pad->controller = c.controller;
    pads_.push_back(std::move(pad));
    Log::Info("gamepad connected: {} (slot {})", c.text, slot);
}

void InputSystem::ApplyPadRemove(const Change& c) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](auto& p) { return p->info.id == c.id; });
    if (it == pads_.end()) return;
    Pad& pad = **it;
    // Buttons and sticks are set to rest and the keys refreshed while the pad still exists.
    // Without that its bit would stay set in the key table, and the keys would remain held with no
    // pad to release them.
    pad.buttons.fill(false);
    pad.axes.fill(0.0f);
    RefreshPadKeys(pad);
    Log::Info("gamepad disconnected: {}", pad.info.name);
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pads_.erase(it);
}

void InputSystem::ApplyPadButton(const Change& c) {
    if (Pad* pad = FindPad(c.id)) {
        pad->buttons[static_cast<std::size_t>(c.control)] = c.down;
        RefreshPadKeys(*pad);
    }
}

void InputSystem::ApplyPadAxis(const Change& c) {
    if (Pad* pad = FindPad(c.id)) {
        pad->axes[static_cast<std::size_t>(c.control)] = c.value;
        // Sticks and triggers also act as keys, so an axis change may press or release some.
        RefreshPadKeys(*pad);
    }
}

void InputSystem::ApplyAliasAdd(const Change& c) {
    const bool dup = std::any_of(aliases_.begin(), aliases_.end(), [&](const Alias& a) {
        return a.owner == c.owner && a.from == c.key && a.to == c.key2;
    });
    // A second copy of the same alias would hold the target twice for one press.
    if (dup) return;
    aliases_.push_back({c.owner, c.key, c.key2});
    // A key that is already down gives no new edge, so the target has to be pressed here.
    if (keys_[Index(c.key)].held()) AliasHold(c.key2, +1, 1);
}

void InputSystem::ApplyAliasRemove(const Change& c) {
    std::vector<Alias> removed;
    std::erase_if(aliases_, [&](const Alias& a) {
        if (a.owner != c.owner) return false;
        removed.push_back(a);
        return true;
    });
    for (const auto& a : removed)
        if (keys_[Index(a.from)].held()) AliasHold(a.to, -1, 1);
}

void InputSystem::SetSource(KeyCode key, std::uint32_t bit, bool on) {
    KeyState& k = keys_[Index(key)];
    // The state is read before the bit changes, because Transition detects an edge by comparing it
    // with the state afterwards.
    const bool before = k.held();
    if (on)
        k.sources |= bit;
    else
        k.sources &= ~bit;
    Transition(key, before, 0);
}

// Holds through aliases are counted, since several keys can point at the same target; the target
// lets go when the last of them does. Depth is how many alias steps led here.
void InputSystem::AliasHold(KeyCode key, int delta, int depth) {
    KeyState& k = keys_[Index(key)];
    const bool before = k.held();
    if (delta > 0)
        ++k.aliasHolds;
    else if (k.aliasHolds > 0)
        --k.aliasHolds;
    Transition(key, before, depth);
}

// The one place where edges arise. It does nothing when the held state is unchanged, so a second
// source pressing a held key causes no new down edge, no record and no alias step.
void InputSystem::Transition(KeyCode key, bool before, int depth) {
    KeyState& k = keys_[Index(key)];
    const bool after = k.held();
    if (before == after) return;
    // Both edges survive a press and release inside one frame, so a quick tap is never lost.
    (after ? k.down : k.up) = true;
    Record({0, after ? InputScriptEvent::Kind::KeyDown : InputScriptEvent::Kind::KeyUp, key, {}, 0.0f});
    if (depth >= kMaxAliasDepth) return;
    for (std::size_t i = 0; i < aliases_.size(); ++i)
        if (aliases_[i].from == key) AliasHold(aliases_[i].to, after ? +1 : -1, depth + 1);
}

// Works out what the pad should hold from its whole state and reports only the differences. The
// positions in want follow kPadKeys: ten buttons, two triggers and then up, down, left and right.
void InputSystem::RefreshPadKeys(Pad& pad) {
    std::array<bool, kPadKeys.size()> want{};
    // The order must match the first ten entries of kPadKeys, because the loop pairs them by
    // index.
    constexpr PadButton kFace[] = {PadButton::South,     PadButton::East,         PadButton::West,
                                   PadButton::North,     PadButton::LeftShoulder, PadButton::RightShoulder,
                                   PadButton::Back,      PadButton::Start,        PadButton::LeftStick,
                                   PadButton::RightStick};
    for (std::size_t i = 0; i < std::size(kFace); ++i) want[i] = pad.button(kFace[i]);
    // The limit depends on whether the key is already held: a trigger at 0.45 keeps a held key
    // down but does not press a released one.
    auto past = [&](std::size_t slot, float v) { return v > (pad.keys[slot] ? kReleaseAt : kPressAt); };
    want[10] = past(10, pad.axis(PadAxis::LeftTrigger));
    want[11] = past(11, pad.axis(PadAxis::RightTrigger));
    // A direction is held by the D-pad or the left stick, whichever asks for it; up is positive on
    // the Y axis.
    want[12] = pad.button(PadButton::DpadUp) || past(12, pad.axis(PadAxis::LeftY));
    want[13] = pad.button(PadButton::DpadDown) || past(13, -pad.axis(PadAxis::LeftY));
    want[14] = pad.button(PadButton::DpadLeft) || past(14, -pad.axis(PadAxis::LeftX));
    want[15] = pad.button(PadButton::DpadRight) || past(15, pad.axis(PadAxis::LeftX));
    for (std::size_t i = 0; i < kPadKeys.size(); ++i) {
        if (want[i] == pad.keys[i]) continue;
        pad.keys[i] = want[i];
        SetSource(kPadKeys[i], pad.bit(), want[i]);
    }
}

// ------------------------------------------------------------------------------------------------ SDL

void InputSystem::PollSdl() {
    // If other code has started the controller subsystem, it is used as it is and the destructor
    // leaves it running.
    if (!sdlPadsStarted_ && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        // Pads already plugged in arrive as device-added events after this.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            sdlPadsStarted_ = true;
        else
            Log::Warning("gamepads unavailable: {}", SDL_GetError());
    }
    // Takes all pending events off SDL's queue, including those meant for the window, which is why
    // Translate passes these on through the hook.
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
}

void InputSystem::WindowSize(std::uint32_t windowId, int& width, int& height) const {
    // The last known screen size is the fallback for an event whose window cannot be found.
    width = screenW_, height = screenH_;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &width, &height);
}

void InputSystem::TranslateKey(const SDL_Event& e) {
    // Auto-repeat is not a new press; the key simply stays held.
    if (e.key.repeat) return;
    QueueKey(KeyFromSdl(e.key.keysym.sym), InputSource::Keyboard, e.type == SDL_KEYDOWN);
}

void InputSystem::TranslateMouseMotion(const SDL_Event& e) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches are reported as touches
    int w = 0, h = 0;
    WindowSize(e.motion.windowID, w, h);
    // SDL counts y from the top and this system from the bottom: in a window 720 high, y 20
    // becomes 700.
    QueueMousePosition({static_cast<float>(e.motion.x), static_cast<float>(h - e.motion.y)});
}

void InputSystem::TranslateMouseButton(const SDL_Event& e) {
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    const KeyCode k = e.button.button == SDL_BUTTON_LEFT     ? KeyCode::Mouse0
                      : e.button.button == SDL_BUTTON_RIGHT  ? KeyCode::Mouse1
                      : e.button.button == SDL_BUTTON_MIDDLE ? KeyCode::Mouse2
                                                             : KeyCode::None;
    int w = 0, h = 0;
    WindowSize(e.button.windowID, w, h);
    // The position is queued before the button, so a press is applied with the pointer already in
    // place. A button that is not mapped gives None, which QueueKey drops, but its position still
    // counts.
    QueueMousePosition({static_cast<float>(e.button.x), static_cast<float>(h - e.button.y)});
    QueueKey(k, InputSource::Mouse, e.type == SDL_MOUSEBUTTONDOWN);
}

// SDL gives finger positions as fractions of the window: (0.25, 0.25) in 800 by 600 becomes (200,
// 450), with y flipped to count from the bottom.
void InputSystem::TranslateFinger(const SDL_Event& e) {
    int w = 0, h = 0;
    WindowSize(e.tfinger.windowID, w, h);
    const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
    QueueTouch(static_cast<int>(e.tfinger.fingerId), phase,
               {e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)});
}

void InputSystem::TranslatePadAdded(const SDL_Event& e) {
    SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
    if (!gc) {
        Log::Warning("gamepad could not be opened: {}", SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(gc);
    Change c;
    c.apply = &InputSystem::ApplyPadAdd;
    // In the added event, which is a device index, while later events carry the instance id. The
    // pad is stored under the instance id so that they find it.
    c.id = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)));
    // SDL may return null for the name.
    c.text = name ? name : "gamepad";
    c.controller = gc;
    Queue(std::move(c));
}

void InputSystem::TranslatePadRemoved(const SDL_Event& e) {
    DisconnectPad(static_cast<int>(e.cdevice.which));
}

void InputSystem::TranslatePadButton(const SDL_Event& e) {
    SetPadButton(static_cast<int>(e.cbutton.which), PadButtonFromSdl(e.cbutton.button),
                 e.type == SDL_CONTROLLERBUTTONDOWN);
}

void InputSystem::TranslatePadAxis(const SDL_Event& e) {
    const PadAxis axis = PadAxisFromSdl(e.caxis.axis);
    // The range is -32768 to 32767, so the lowest reading falls just below -1 and SetPadAxis
    // clamps it.
    float v = static_cast<float>(e.caxis.value) / 32767.0f;
    if (axis == PadAxis::LeftY || axis == PadAxis::RightY) v = -v;  // up is positive
    SetPadAxis(static_cast<int>(e.caxis.which), axis, v);
}

void InputSystem::TranslateWindow(const SDL_Event& e) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key-up events for keys held while focus leaves never come; release them now.
        QueueReleaseAll(InputSource::Keyboard);
        QueueReleaseAll(InputSource::Mouse);
    } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Kept as the fallback for WindowSize.
        screenW_ = e.window.data1;
        screenH_ = e.window.data2;
    }
    // Window events go to the hook as well, after the input side has dealt with them.
    if (eventHook_) eventHook_(e);
}

void InputSystem::TranslateQuit(const SDL_Event& e) {
    quitRequested_ = true;
    if (eventHook_) eventHook_(e);
}

namespace {
using Translation = void (InputSystem::*)(const SDL_Event&);
}  // namespace

void InputSystem::Translate(const SDL_Event& e) {
    static constexpr std::pair<Uint32, Translation> kTranslations[] = {
        {SDL_KEYDOWN, &InputSystem::TranslateKey},
        {SDL_KEYUP, &InputSystem::TranslateKey},
        {SDL_MOUSEMOTION, &InputSystem::TranslateMouseMotion},
        {SDL_MOUSEBUTTONDOWN, &InputSystem::TranslateMouseButton},
        {SDL_MOUSEBUTTONUP, &InputSystem::TranslateMouseButton},
        {SDL_FINGERDOWN, &InputSystem::TranslateFinger},
        {SDL_FINGERMOTION, &InputSystem::TranslateFinger},
        {SDL_FINGERUP, &InputSystem::TranslateFinger},
        {SDL_CONTROLLERDEVICEADDED, &InputSystem::TranslatePadAdded},
        {SDL_CONTROLLERDEVICEREMOVED, &InputSystem::TranslatePadRemoved},
        {SDL_CONTROLLERBUTTONDOWN, &InputSystem::TranslatePadButton},
        {SDL_CONTROLLERBUTTONUP, &InputSystem::TranslatePadButton},
        {SDL_CONTROLLERAXISMOTION, &InputSystem::TranslatePadAxis},
        {SDL_WINDOWEVENT, &InputSystem::TranslateWindow},
        {SDL_QUIT, &InputSystem::TranslateQuit},
    };
    // The first matching row handles the event and ends the search, so key, pointer, touch and pad
    // events do not reach the hook. Window and quit events do, because their handlers call it
    // themselves.
    for (const auto& [type, translate] : kTranslations)
        if (e.type == type) return (this->*translate)(e);
    // Everything else (the app's lifecycle, display changes) is the window loop's.
    if (eventHook_) eventHook_(e);
}

}  // namespace bv
