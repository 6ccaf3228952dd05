/*
 * Builds, chains and inverts the affine turns of UI objects. Of climbs from an object towards the
 * root canvas and chains each nonzero z rotation about that object's own pivot. ApplyTo moves mesh
 * vertices by such a turn, and Inverse leads back.
 */
#include "engine/ui/UiTurn.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace bv {

UiTurn UiTurn::About(Vector2 pivot, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    UiTurn t;
    t.a = cs, t.b = -sn, t.c = sn, t.d = cs;
    // The translation holds the pivot still: for pivot (10, 0) and 90 degrees, tx is 10 and ty is
    // -10, so (10, 0) maps to itself.
    t.tx = pivot.x - (cs * pivot.x - sn * pivot.y);
    t.ty = pivot.y - (sn * pivot.x + cs * pivot.y);
    return t;
}

UiTurn UiTurn::Then(const UiTurn& o) const {
    UiTurn t;
    // This is the matrix product of o and this turn, in that order, so this turn acts first.
    t.a = o.a * a + o.b * c;
    t.b = o.a * b + o.b * d;
    t.c = o.c * a + o.d * c;
    t.d = o.c * b + o.d * d;
    t.tx = o.a * tx + o.b * ty + o.tx;
    t.ty = o.c * tx + o.d * ty + o.ty;
    return t;
}

UiTurn UiTurn::Inverse() const {
    const float det = a * d - b * c;
    // A singular matrix has no inverse; the identity is returned instead.
    if (det == 0.0f) return {};
    UiTurn t;
    t.a = d / det, t.b = -b / det, t.c = -c / det, t.d = a / det;
    t.tx = -(t.a * tx + t.b * ty);
    t.ty = -(t.c * tx + t.d * ty);
    return t;
}

UiTurn UiTurn::Of(const SceneObject* object) {
    UiTurn turn;
    for (const SceneObject* o = object; o;) {
        // The root canvas covers the screen and never turns.
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
        if (o->GetComponent<RectTransform>()) {
            float z = o->transform()->localEulerAngles().z;
            // A full 360 becomes 0 and is skipped, which keeps the turn exactly the identity, so
            // ApplyTo can return early.
            z = std::fmod(z, 360.0f);
            if (z != 0.0f) turn = turn.Then(About(RectTransform::PlacementOf(o).pivotPoint, z));
        }
        const Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return turn;
}

void UiTurn::ApplyTo(UiMesh& mesh, std::size_t first) const {
    if (identity()) return;
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        UiVertex& v = mesh.vertices[i];
        const Vector2 p = Apply({v.x, v.y});
        v.x = p.x, v.y = p.y;
    }
}

}  // namespace bv
