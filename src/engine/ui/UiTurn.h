#pragma once
/// UiTurn: how a UI object's z rotation, and every UI parent's, turns what it draws on the screen.
/// Layout stays unturned (RectTransform); each object turns itself and everything below it about its own
/// pivot point, counter-clockwise for a positive z angle. Drawing turns the quads, pointer tests turn the
/// point back.
#include <cstddef>

#include "engine/math/Vector2.h"

namespace bv {

class SceneObject;
class UiMesh;

/// A 2D rigid turn on the screen: x' = a x + b y + tx, y' = c x + d y + ty.
struct UiTurn {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    /// A turn by degrees (counter-clockwise) about a screen point.
    static UiTurn About(Vector2 pivot, float degrees);
    /// The turn of an object as drawn: its own, then its parents' up to the root canvas.
    static UiTurn Of(const SceneObject* object);

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    /// This turn followed by outer.
    UiTurn Then(const UiTurn& outer) const;
    UiTurn Inverse() const;
    bool identity() const {
        return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
    }
    /// Turns the mesh's vertices from index first on.
    void ApplyTo(UiMesh& mesh, std::size_t first) const;
};

}  // namespace bv
