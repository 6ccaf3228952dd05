#pragma once
/// Builds scene objects from the JSON of scene and template files; a file loads whole or not at all.
#include <string>
#include <vector>

#include "engine/scene/Fields.h"

namespace bv {

class Scene;
class SceneObject;

class SceneLoader {
public:
    /// Creates the objects of a list into the scene. On failure nothing is left behind and error
    /// names the file, the object path and the field.
    static bool LoadObjects(const Json& objects, Scene& scene, const std::string& file, std::string& error,
                            std::vector<SceneObject*>* roots = nullptr);
    /// Reads a whole JSON file; error names the file and the parse position.
    static bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
};

/// Reads one component's fields from a JSON object: unknown keys and wrong kinds fail the load.
bool ReadComponentFields(Component& c, const Json& j, LoadContext& ctx);
/// Copies every listed field of src into dst (same type), remapping references through ctx.
void CopyComponentFields(Component& dst, Component& src, CloneContext& ctx);
/// The debug dump of an object tree: names, placement, components and their fields.
Json DumpObject(SceneObject* obj);

}  // namespace bv
