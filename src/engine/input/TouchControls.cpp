/*
 * Forwards key and axis queries to Input, and queues virtual presses, releases and axis values on
 * the InputSystem that Ensure returns.
 */
#include "engine/input/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace bv {

bool TouchControls::GetKey(KeyCode key) { return Input::GetKey(key); }
bool TouchControls::GetKeyDown(KeyCode key) { return Input::GetKeyDown(key); }
bool TouchControls::GetKeyUp(KeyCode key) { return Input::GetKeyUp(key); }
float TouchControls::GetAxis(std::string_view name) { return Input::GetAxis(name); }

void TouchControls::PressVirtualKey(KeyCode key) { InputSystem::Ensure().QueueVirtualKey(key, true); }
void TouchControls::ReleaseVirtualKey(KeyCode key) { InputSystem::Ensure().QueueVirtualKey(key, false); }
// The value is tagged InputSource::Virtual, the same source that ReleaseAllVirtual names, so the
// two must stay in step.
void TouchControls::SetVirtualAxis(std::string name, float value) {
    InputSystem::Ensure().QueueAxis(std::move(name), InputSource::Virtual, value);
}
void TouchControls::ReleaseAllVirtual() { InputSystem::Ensure().QueueReleaseAll(InputSource::Virtual); }

}  // namespace bv
