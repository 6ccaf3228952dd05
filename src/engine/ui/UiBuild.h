#pragma once
/// Building UI in code: a stretched rect under a parent and a centred label, for panels whose rows come
/// from data (the test ad overlay, the controls panel).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace bv {

class SceneObject;
class Text;

namespace ui {

/// A child of parent with a RectTransform spanning anchorMin..anchorMax of it (no offsets).
SceneObject* MakeRect(SceneObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax);
/// A "Label" child filling parent, centred text that catches no pointer.
Text* MakeLabel(SceneObject* parent, const std::string& text, int size, Color color);

}  // namespace ui
}  // namespace bv
