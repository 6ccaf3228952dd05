/*
 * Forwards static queries and injections to the engine's input system. Queries use
 * InputSystem::Current and fall back to false, zero or a default value when there is no system, so
 * they can be asked at any time. Injections use InputSystem::Ensure, which adds the system when it
 * is absent, and they only queue a change; a query made right after one still sees the old state.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace bv {
namespace {

// Other button numbers map to None, which the input system rejects: queries on it answer false and
// injected presses are dropped.
KeyCode MouseKey(int button) {
    switch (button) {
        case 0:
            return KeyCode::Mouse0;
        case 1:
            return KeyCode::Mouse1;
        case 2:
            return KeyCode::Mouse2;
        default:
            return KeyCode::None;
    }
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    const auto* s = InputSystem::Current();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const auto* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const auto* s = InputSystem::Current();
    return s && s->GetKeyUp(key);
}
bool Input::anyKey() {
    const auto* s = InputSystem::Current();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    const auto* s = InputSystem::Current();
    return s && s->anyKeyDown();
}
float Input::GetAxis(std::string_view name) {
    const auto* s = InputSystem::Current();
    return s ? s->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    const auto* s = InputSystem::Current();
    return s ? s->GetAxisRaw(name) : 0.0f;
}
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 Input::mousePosition() {
    const auto* s = InputSystem::Current();
    return s ? s->mousePosition() : Vector2{};
}
int Input::touchCount() {
    const auto* s = InputSystem::Current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
    const auto* s = InputSystem::Current();
    // The index is checked before the cast, since a negative one would turn into a huge unsigned
    // position.
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return {};
    return s->touches()[static_cast<std::size_t>(index)];
}
int Input::padCount() {
    const auto* s = InputSystem::Current();
    return s ? static_cast<int>(s->pads().size()) : 0;
}

// Uses the Injected source, so releasing an injected key does not clear a hold on the same key by
// the keyboard or another source.
void Input::InjectKeyDown(KeyCode key) { InputSystem::Ensure().QueueKey(key, InputSource::Injected, true); }
void Input::InjectKeyUp(KeyCode key) { InputSystem::Ensure().QueueKey(key, InputSource::Injected, false); }
void Input::InjectAxis(std::string name, float value) {
    InputSystem::Ensure().QueueAxis(std::move(name), InputSource::Injected, value);
}
void Input::InjectMousePosition(Vector2 position) { InputSystem::Ensure().QueueMousePosition(position); }
// Mouse buttons are ordinary keys to the input system, so they share the key path with its edges
// and holds.
void Input::InjectMouseButton(int button, bool down) {
    InputSystem::Ensure().QueueKey(MouseKey(button), InputSource::Injected, down);
}
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    InputSystem::Ensure().QueueTouch(fingerId, phase, position);
}
void Input::ReleaseInjected() { InputSystem::Ensure().QueueReleaseAll(InputSource::Injected); }
void Input::PlayScript(const InputScript& script) { InputSystem::Ensure().PlayScript(script); }

}  // namespace bv
