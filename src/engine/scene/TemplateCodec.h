#pragma once
/// Template references in fields: the template's name in files; clones share the prototype.
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace bv {

template <>
struct FieldCodec<Template> : PlainCopy<Template> {
    static bool Read(Template& v, const Json& j, LoadContext& ctx) {
        v = Template();
        if (j.is_null()) return true;
        if (!j.is_string()) return ReadFailed(ctx, "a template name", j);
        SceneObject* root = ctx.Template(j.get<std::string>());
        if (!root) return false;
        v = Template(root, j.get<std::string>());
        return true;
    }
    static void Write(const Template& v, Json& j) {
        if (v)
            j = v.name();
        else
            j = nullptr;
    }
};

}  // namespace bv
