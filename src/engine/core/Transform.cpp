/*
 * Computes world placement on demand by walking up the parent chain; no world value is cached, so
 * each getter costs more the deeper the transform sits. World-space setters convert their argument
 * into the parent's space and pass it to the local setters, which end in MarkMoved. Re-parenting
 * edits the child lists on both sides and tells the engine when the object's active state flips.
 * Parent and child links are plain pointers that nothing here creates or deletes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace bv {

// The stamp comes from one counter shared by all transforms, so it is higher than any given
// before. That is why version(), a maximum up the chain, rises for this transform and for those
// below it.
void Transform::MarkMoved() {
    version_ = ++lastStamp_;
    ++changeCount_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the local part is found by multiplying with the parent's
// inverse on the left. Quaternion products do not commute, so the order matters.
void Transform::SetRotation(const Quaternion& r) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // The limit is on the squared length, so a target nearer than 1e-6 units leaves the rotation
    // as it is: such a short vector gives no usable direction.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// A local delta is turned by the rotation but not scaled: under a scale of 2, a delta of (0, 0, 1)
// still moves one world unit.
void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

// Multiplying q on the left turns about the world axes, on the right about the object's own axes.
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse order: ancestors first, then position, rotation and scale. With
// position 3 and scale 2 on x, local 1 maps to 5, and back to (5 - 3) / 2 = 1. An axis scaled to 0
// cannot be undone and gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // World values and the active state are read before the links change, because afterwards the
    // getters go through the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject() && gameObject()->activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // The fields are written directly instead of through the setters, so the whole move takes
        // a single stamp from MarkMoved below.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRot : worldRot;
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0, the world number itself is kept.
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    MarkMoved();
    if (SceneObject* o = gameObject()) o->RefreshActive();
    // Moving under an inactive (or active) parent changes what is active below.
    if (SceneObject* o = gameObject(); o && !o->destroying()) {
        const bool isActive = o->activeInHierarchy();
        if (Engine* e = Engine::TryGet(); e && wasActive != isActive) {
            if (isActive)
                e->OnActivated(o);
            else
                e->OnDeactivated(o);
        }
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts the siblings with this one taken out: moving A to 1 in [A, B, C] leaves [B, C]
// and gives [B, A, C]. Out-of-range values are clamped to the ends, which SetAsLastSibling relies
// on.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one path part per level and follows the first child with that name, without going back to
// try a later namesake. An empty path finds nothing, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace bv
