/*
 * Turns parsed JSON into live scene objects and writes objects back to JSON. LoadObjects opens an
 * engine batch and lets Loader build the tree depth first: an object is created or cloned, then
 * given its own keys, components and children. References to other objects are queued by id during
 * the build and resolved once the whole list exists. The first failure ends the build, and the
 * objects created so far go to AbortBatch. Templates named by an instance come from Resources,
 * which loads them through LoadObjects in turn.
 */
#include "engine/scene/SceneLoader.h"

#include <exception>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/AssetFiles.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/ValueCheck.h"

namespace bv {

bool ReadComponentFieldsImpl(Component& c, const Json& j, LoadContext& ctx);
void CopyComponentFieldsImpl(Component& dst, Component& src, CloneContext& ctx);
Json WriteComponentFieldsImpl(Component& c);

bool ReadComponentFields(Component& c, const Json& j, LoadContext& ctx) {
    return ReadComponentFieldsImpl(c, j, ctx);
}
void CopyComponentFields(Component& dst, Component& src, CloneContext& ctx) {
    CopyComponentFieldsImpl(dst, src, ctx);
}

namespace {

// The keys an object may have. BuildObject refuses others, so a misspelt key is an error instead
// of a setting silently ignored; a new key must be added here as well as read.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys = {"name",       "id",       "tag",      "layer",
                                               "active",     "position", "rotation", "scale",
                                               "components", "children", "instance", "overrides"};
    return keys;
}

// State for loading one list of objects. objectPath_ and component_ follow the build so that
// messages can name their place. Use a new Loader for each load, as ids, pending references and
// the first error are never cleared.
class Loader : public LoadContext {
public:
    Loader(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    void Fail(std::string message) override {
        // The first message stands, so a later failure cannot hide the cause.
        if (!error_.empty()) return;
        std::string field = component_;
        const std::string fp = FieldPath();
        if (!fp.empty()) field += (field.empty() ? "" : ".") + fp;
        error_ = Where(field) + ": " + message;
    }

    void Warn(std::string message) override { Log::Warning("{}: {}", Where(CurrentField()), message); }

    // Joins the component and the field path with a dot, so "Light" and "range" give
    // "Light.range"; either part may be empty.
    std::string CurrentField() const {
        std::string field = component_;
        const std::string fp = FieldPath();
        if (!fp.empty()) field += (field.empty() ? "" : ".") + fp;
        return field;
    }

    /// The file, the object and the field ("Component.field") a message is about.
    std::string Where(std::string_view field) const {
        std::string out = file_;
        if (!objectPath_.empty()) out += ": object \"" + objectPath_ + "\"";
        if (!field.empty()) out += ", field \"" + std::string(field) + "\"";
        return out;
    }

    // The target may come later in the file, so only the id and the assign function are stored,
    // with a copy of the current object and field for a message from ResolveRefs.
    void DeferRef(std::string id, std::function<bool(Lifetime*)> assign) override {
        std::string field = component_;
        const std::string fp = FieldPath();
        if (!fp.empty()) field += (field.empty() ? "" : ".") + fp;
        pending_.push_back({std::move(id), std::move(assign), objectPath_, field});
    }

    // May start another Loader for the template's file while this one is in the middle of an
    // object; each has its own path, ids and error.
    SceneObject* Template(const std::string& name) override {
        std::string why;
        bv::Template t = Resources::LoadTemplate(name, why);
        if (!t) Fail("missing template \"" + name + "\"" + (why.empty() ? "" : " (" + why + ")"));
        return t.root();
    }

    // roots, when given, receives the top-level objects only, in file order. After a failure it
    // may hold those built before the fault.
    bool Build(const Json& list, std::vector<SceneObject*>* roots) {
        if (!list.is_array()) {
            Fail("\"objects\" must be a list");
            return false;
        }
        for (const Json& o : list) {
            SceneObject* obj = BuildObject(o, nullptr, "");
            if (!obj) return false;
            if (roots) roots->push_back(obj);
        }
        return ResolveRefs();
    }

    const std::string& error() const { return error_; }
    std::vector<SceneObject*>& created() { return created_; }

private:
    struct PendingRef {
        std::string id;
        std::function<bool(Lifetime*)> assign;
        std::string objectPath;
        std::string field;
    };

    // Builds one object and then its children by recursion; null means that Fail has been called.
    // parentPath serves messages only, while parent sets the place in the hierarchy.
    SceneObject* BuildObject(const Json& j, Transform* parent, const std::string& parentPath) {
        if (!j.is_object()) {
            objectPath_ = parentPath;
            Fail("an object must be a JSON object");
            return nullptr;
        }
        // An instance without a name takes its template's name, other objects "Object". A name of
        // the wrong type is passed over here so that the path is set before the error below is
        // reported.
        const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                 : j.contains("instance") && j["instance"].is_string()
                                     ? j["instance"].get<std::string>()
                                     : "Object";
        objectPath_ = parentPath.empty() ? name : parentPath + "/" + name;
        component_.clear();
        if (j.contains("name") && !j["name"].is_string()) {
            Fail("\"name\" must be a string, found " + JsonPreview(j["name"]));
            return nullptr;
        }
        for (auto& [key, value] : j.items())
            if (!ObjectKeys().count(key)) {
                Fail("unknown key \"" + key + "\"");
                return nullptr;
            }

        SceneObject* obj = nullptr;
        if (j.contains("instance")) {
            // Overrides are applied inside this call, before the object's own keys below.
            obj = BuildInstance(j, parent);
            if (!obj) return nullptr;
        } else {
            obj = Engine::Get().NewObject(name, &scene_);
            // Recorded before a later step can fail, so an abort knows of it.
            created_.push_back(obj);
            if (parent) obj->transform()->SetParent(parent, false);
        }
        obj->SetName(name);
        if (!ApplyObjectKeys(j, obj)) return nullptr;

        // An instance's placement and overrides can make its template's values absurd.
        if (j.contains("instance") && (j.contains("overrides") || j.contains("scale")))
            for (auto& c : obj->components()) CheckValues(*c);
        if (j.contains("components") && !j.contains("instance")) {
            if (!j["components"].is_array()) {
                Fail("\"components\" must be a list");
                return nullptr;
            }
            for (const Json& cj : j["components"])
                if (!BuildComponent(cj, obj)) return nullptr;
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) {
                Fail("\"children\" must be a list");
                return nullptr;
            }
            // Building a child overwrites objectPath_, so this object's path is kept aside, passed
            // to the children and put back afterwards.
            const std::string myPath = objectPath_;
            for (const Json& cj : j["children"])
                if (!BuildObject(cj, obj->transform(), myPath)) return nullptr;
            objectPath_ = myPath;
        }
        return obj;
    }

    SceneObject* BuildInstance(const Json& j, Transform* parent) {
        if (!j["instance"].is_string()) {
            Fail("\"instance\" must name a template");
            return nullptr;
        }
        SceneObject* proto = Template(j["instance"].get<std::string>());
        if (!proto) return nullptr;
        SceneObject* obj = CloneInto(proto, parent, scene_);
        if (!obj) {
            Fail("template \"" + j["instance"].get<std::string>() + "\" could not be cloned");
            return nullptr;
        }
        // Lists the clone's whole subtree in created_, not just its root, so that an abort covers
        // the children as well. An explicit stack replaces recursion.
        std::vector<SceneObject*> stack{obj};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            created_.push_back(o);
            for (Transform* c : o->transform()->children()) stack.push_back(c->gameObject());
        }
        if (j.contains("overrides")) {
            const Json& ov = j["overrides"];
            if (!ov.is_object()) {
                Fail("\"overrides\" maps component types to fields");
                return nullptr;
            }
            // Overrides reach components of the instance's root only. If two of them share a type,
            // the last one is changed.
            for (auto& [type, fields] : ov.items()) {
                Component* target = nullptr;
                for (auto& c : obj->components())
                    if (c->typeName() == type) target = c.get();
                component_ = type;
                if (!target) {
                    Fail("the instance has no component " + type);
                    return nullptr;
                }
                if (!ReadComponentFields(*target, fields, *this)) return nullptr;
            }
            component_.clear();
        }
        return obj;
    }

    // Applies the keys that new objects and instances have in common; an absent key leaves the
    // object as it is.
    bool ApplyObjectKeys(const Json& j, SceneObject* obj) {
        if (j.contains("id")) {
            // Without the test for repeats, a second object with the same id would silently take
            // over references meant for the first.
            if (!j["id"].is_string() || ids_.count(j["id"].get<std::string>())) {
                Fail("\"id\" must be a string unique in the file");
                return false;
            }
            ids_[j["id"].get<std::string>()] = obj;
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string() || !ProjectSettings::IsTag(j["tag"].get<std::string>())) {
                Fail("unknown tag " + JsonPreview(j["tag"]) + " (tags are listed in project.json)");
                return false;
            }
            obj->SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            // A name gives its number or -1, an integer stands for itself and other types give -1,
            // so the one range test below covers them all.
            const int layer = l.is_string()           ? ProjectSettings::NameToLayer(l.get<std::string>())
                              : l.is_number_integer() ? l.get<int>()
                                                      : -1;
            if (layer < 0 || layer > 31) {
                Fail("unknown layer " + JsonPreview(l));
                return false;
            }
            obj->SetLayer(layer);
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) {
                Fail("\"active\" must be true or false");
                return false;
            }
            obj->SetActive(j["active"].get<bool>());
        }
        Transform* t = obj->transform();
        // Starts from the present transform, so an instance that gives only "position" keeps the
        // rotation and scale of its clone.
        Vector3 position = t->localPosition(), scale = t->localScale();
        Quaternion rotation = t->localRotation();
        if (!ReadKey(j, "position", position) || !ReadKey(j, "rotation", rotation) ||
            !ReadKey(j, "scale", scale))
            return false;
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
        t->SetLocalScale(scale);
        return true;
    }

    /// Reads an optional object key with its field codec; absent keys keep the value.
    template <typename T>
    bool ReadKey(const Json& j, const char* key, T& out) {
        if (!j.contains(key)) return true;
        // The key is on the field path while its codec runs, so that a message can name it. Pop
        // comes before the return whether the read worked or not.
        Push(key);
        const bool ok = FieldCodec<T>::Read(out, j[key], *this);
        Pop();
        return ok;
    }

    // Adds the component to obj first and fills it afterwards. component_ holds the type
    // meanwhile, so that codec errors read "Type.field".
    bool BuildComponent(const Json& cj, SceneObject* obj) {
        component_.clear();
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            Fail("a component needs a \"type\"");
            return false;
        }
        const std::string type = cj["type"].get<std::string>();
        component_ = type;
        const ComponentType* ct = ComponentRegistry::Find(type);
        if (!ct || !ct->make) {
            Fail("unknown component type");
            return false;
        }
        Component* c = obj->AddComponent(ct->make(), *ct);
        if (cj.contains("enabled")) {
            // The cast finds out whether the component can be switched at all; "enabled" on one
            // that is not a Behaviour is an error even with a valid boolean.
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!cj["enabled"].is_boolean() || !b) {
                Fail("\"enabled\" must be true or false on a behaviour");
                return false;
            }
            b->SetEnabled(cj["enabled"].get<bool>());
        }
        const bool ok = ReadComponentFields(*c, cj, *this);
        if (ok) CheckValues(*c);
        component_.clear();
        return ok;
    }

    void CheckValues(const Component& c) {
        const std::string type(c.typeName());
        // The callback turns a field name into a full location; an empty name points at the
        // component as a whole. type is captured by reference and lives until Run has returned.
        ValueCheck check([this, &type](std::string_view field) {
            return Where(field.empty() ? type : type + "." + std::string(field));
        });
        ValueChecks::Run(c, check);
    }

    bool ResolveRefs() {
        for (auto& p : pending_) {
            auto it = ids_.find(p.id);
            // Points the message state at the object and field that made the reference; otherwise
            // a fault would name whatever was built last. p.field already includes the component.
            objectPath_ = p.objectPath;
            component_ = p.field;
            if (it == ids_.end()) {
                Fail("no object with id \"" + p.id + "\" in this file");
                return false;
            }
            // The id exists, but assign can still turn the object down for lacking the wanted
            // component.
            if (!p.assign(it->second)) {
                Fail("object \"" + p.id + "\" has no component of the referenced type");
                return false;
            }
        }
        return true;
    }

    Scene& scene_;
    std::string file_;
    std::string objectPath_;
    std::string component_;
    std::string error_;
    std::map<std::string, SceneObject*> ids_;
    std::vector<PendingRef> pending_;
    // Objects to hand to AbortBatch, children and clones included.
    std::vector<SceneObject*> created_;
};

}  // namespace

bool SceneLoader::LoadObjects(const Json& objects, Scene& scene, const std::string& file, std::string& error,
                              std::vector<SceneObject*>* roots) {
    Engine& engine = Engine::Get();
    Loader loader(scene, file);
    // Opened before the first object is made; below, success closes it with EndBatch and failure
    // with AbortBatch.
    engine.BeginBatch();
    std::vector<SceneObject*> builtRoots;
    std::string thrown;
    bool ok = false;
    // A content file is outside input: whatever a value makes a library throw ends as this file's error.
    try {
        // The stored error is tested as well as the result, so a Fail whose caller still returned
        // true also stops the load.
        ok = loader.Build(objects, &builtRoots) && loader.error().empty();
    } catch (const std::exception& e) {
        thrown = file + ": " + e.what();
    }
    if (!ok) {
        // Takes the exception text first, then the loader's message, then a general one, so error
        // is filled in whichever way the load failed.
        error = !thrown.empty() ? thrown : loader.error().empty() ? file + ": load failed" : loader.error();
        engine.AbortBatch(loader.created());
        return false;
    }
    // Replaces the caller's list, and only on success; after a failure it is left as it was.
    if (roots) *roots = builtRoots;
    engine.EndBatch();
    return true;
}

// An unreadable file gets its message here with the reason, a malformed one gets line and column
// from ParseJson.
bool SceneLoader::ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    std::string text, why;
    if (!AssetFiles::Read(path, text, why)) {
        error = path + ": cannot be read (" + why + ")";
        return false;
    }
    return ParseJson(text, path, out, error);
}

// Describes an object and, by recursion, its children with keys that BuildObject accepts. The
// layer goes out as a number and the rotation as Euler degrees; ids are not written.
Json DumpObject(SceneObject* obj) {
    Json j;
    j["name"] = obj->name();
    j["tag"] = obj->tag();
    j["layer"] = obj->layer();
    j["active"] = obj->activeSelf();
    FieldCodec<Vector3>::Write(obj->transform()->localPosition(), j["position"]);
    FieldCodec<Quaternion>::Write(obj->transform()->localRotation(), j["rotation"]);
    FieldCodec<Vector3>::Write(obj->transform()->localScale(), j["scale"]);
    j["components"] = Json::array();
    for (auto& c : obj->components()) {
        Json cj = WriteComponentFieldsImpl(*c);
        // Set after the fields, so "type" and "enabled" win over a field of the same name.
        cj["type"] = std::string(c->typeName());
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) cj["enabled"] = b->enabled();
        j["components"].push_back(std::move(cj));
    }
    if (obj->transform()->childCount() > 0) {
        j["children"] = Json::array();
        for (Transform* ch : obj->transform()->children())
            j["children"].push_back(DumpObject(ch->gameObject()));
    }
    return j;
}

}  // namespace bv
