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
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace bv
