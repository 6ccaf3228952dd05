#pragma once
/// Transform: local and world placement, parent and ordered children of a scene object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bv {

/// Placement of a scene object; every object has exactly one, created with it.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkMoved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& r) {
        localRotation_ = r;
        MarkMoved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkMoved();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    /// World scale, ignoring rotation skew.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    /// Turns the object so its forward points at the target.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// Direct child by name, or a path of names "Model/Hand/Weapon" below this transform.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* other) const;

    /// Changes whenever this transform or one above it is placed or re-parented; physics uses it to push
    /// moved transforms to bodies.
    std::uint64_t version() const {
        std::uint64_t v = version_;
        for (const Transform* t = parent_; t; t = t->parent_) v = v > t->version_ ? v : t->version_;
        return v;
    }
    /// Counts placement and layer changes of every object; lets physics skip its sync when nothing moved.
    static unsigned long long changeCount() { return changeCount_; }
    static void NoteChange() { ++changeCount_; }

    Transform() = default;

private:
    void MarkMoved();
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Stamp of the last change here; a move below shows as a newer stamp up the chain, so a write
    // never walks the subtree.
    std::uint64_t version_ = 0;
    static inline std::uint64_t lastStamp_ = 0;
    static inline unsigned long long changeCount_ = 0;
};

}  // namespace bv
