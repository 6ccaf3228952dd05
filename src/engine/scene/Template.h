#pragma once
/// Template: a spawn template's live, dormant prototype; Instantiate clones it into the active scene.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bv {

class SceneObject;
class Transform;

/// Handle to a prototype loaded from assets/resources. Changing the prototype changes later clones.
class Template {
public:
    Template() = default;
    Template(SceneObject* root, std::string name) : root_(root), name_(std::move(name)) {}
    SceneObject* root() const { return root_; }
    const std::string& name() const { return name_; }
    explicit operator bool() const { return root_ != nullptr; }
    bool operator==(const Template& o) const { return root_ == o.root_; }

private:
    SceneObject* root_ = nullptr;
    std::string name_;
};

/// Clones a template (or any object) with its children; references inside the tree point at the copies.
SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

class Scene;
/// Clones into a given scene (loading templates that contain instances of other templates).
SceneObject* CloneInto(SceneObject* original, Transform* parent, Scene& scene);

}  // namespace bv
