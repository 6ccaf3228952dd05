#pragma once
/// Scene: the objects of one loaded scene (or of the persistent set, or of the template prototypes).
#include <memory>
#include <string>
#include <vector>

namespace bv {

class SceneObject;

/// Owns its objects in creation order; the hierarchy lives in their transforms.
class Scene {
public:
    /// A live scene runs in the frame; a dormant one (template prototypes) never does.
    Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    /// Objects without a parent, in creation order.
    std::vector<SceneObject*> rootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const {
        Compact();
        return objects_;
    }

private:
    friend class Engine;
    friend class SceneObject;
    /// Closes the holes freed objects left.
    void Compact() const;
    std::string name_;
    bool live_;
    // Freed objects leave a null slot, closed later, so a removal costs no search and no shift.
    mutable std::vector<std::unique_ptr<SceneObject>> objects_;
    mutable size_t holes_ = 0;
};

}  // namespace bv
