/*
 * Runs type-erased field operations over the field list of a component or record. Each pass hands
 * the list a different visitor: one reads JSON, one writes it, one collects addresses so that a
 * source and a destination list can be copied side by side. Reading reports through the
 * LoadContext, whose path is pushed and popped around each field so that an error names the place
 * it arose.
 */
#include "engine/scene/Fields.h"

#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/JsonText.h"

namespace bv {
namespace {

/// Reads the fields a visitor names from a JSON object; keys nobody names are errors.
class JsonReadVisitor : public FieldVisitor {
public:
    JsonReadVisitor(const Json& j, LoadContext& ctx) : j_(j), ctx_(ctx) {}
    void Visit(const char* name, void* p, const FieldOps& ops) override {
        // After the first failed field the rest are passed over, so later fields keep their values
        // and add no further errors.
        if (!ok_) return;
        auto it = j_.find(name);
        // A key missing from the file is no error: the field keeps the value it had.
        if (it == j_.end()) return;
        seen_.insert(name);
        ctx_.Push(name);
        ok_ = ops.read(p, *it, ctx_);
        ctx_.Pop();
    }
    bool Finish(const std::set<std::string>& allowed = {}) {
        if (!ok_) return false;
        for (auto& [key, value] : j_.items()) {
            if (seen_.count(key) || allowed.count(key)) continue;
            ctx_.Push(key);
            ctx_.Fail("unknown field");
            ctx_.Pop();
            return false;
        }
        return true;
    }

private:
    const Json& j_;
    LoadContext& ctx_;
    std::set<std::string> seen_;
    bool ok_ = true;
};

struct WriteVisitor : FieldVisitor {
    Json& j;
    explicit WriteVisitor(Json& out) : j(out) {}
    void Visit(const char* name, void* p, const FieldOps& ops) override { ops.write(p, j[name]); }
};

struct CollectVisitor : FieldVisitor {
    std::vector<std::pair<void*, const FieldOps*>> fields;
    void Visit(const char*, void* p, const FieldOps& ops) override { fields.emplace_back(p, &ops); }
};

}  // namespace

std::string LoadContext::FieldPath() const {
    std::string out;
    for (const auto& s : path_) {
        // Index segments attach without a dot: "attacks", "[2]", "damage" gives attacks[2].damage.
        if (!out.empty() && s.front() != '[') out += '.';
        out += s;
    }
    return out;
}

void LoadContext::Warn(std::string message) {
    const std::string field = FieldPath();
    Log::Warning("{}{}", field.empty() ? "" : "field \"" + field + "\": ", message);
}

bool ReadFailed(LoadContext& ctx, const char* expected, const Json& got) {
    ctx.Fail(std::string("expected ") + expected + ", found " + JsonPreview(got));
    return false;
}

bool ReadFiniteFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const auto value = static_cast<float>(j.get<double>());
    // A double such as 1e39 is beyond the float range and turns into infinity, which is refused
    // while out is still untouched.
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ReadRecord(void* record, void (*visit)(void*, FieldVisitor&), const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ReadFailed(ctx, "an object of fields", j);
    JsonReadVisitor v(j, ctx);
    visit(record, v);
    return v.Finish();
}

void WriteRecord(const void* record, void (*visit)(void*, FieldVisitor&), Json& j) {
    j = Json::object();
    WriteVisitor v(j);
    visit(const_cast<void*>(record), v);
}

void CopyRecord(void* dst, const void* src, void (*visit)(void*, FieldVisitor&), CloneContext& ctx) {
    CollectVisitor s, d;
    // Fields pair up by position, so both visits must list the same kinds in the same order: the
    // source's copy operation is applied to the destination address without a type check.
    visit(const_cast<void*>(src), s);
    visit(dst, d);
    for (size_t i = 0; i < s.fields.size() && i < d.fields.size(); ++i)
        s.fields[i].second->copy(d.fields[i].first, s.fields[i].first, ctx);
}

bool ReadComponentFieldsImpl(Component& c, const Json& j, LoadContext& ctx) {
    JsonReadVisitor v(j, ctx);
    c.Fields(v);
    // These two keys are accepted beside the component's own fields and would otherwise count as
    // unknown.
    return v.Finish({"type", "enabled"});
}

void CopyComponentFieldsImpl(Component& dst, Component& src, CloneContext& ctx) {
    CollectVisitor s, d;
    src.Fields(s);
    dst.Fields(d);
    for (size_t i = 0; i < s.fields.size() && i < d.fields.size(); ++i)
        s.fields[i].second->copy(d.fields[i].first, s.fields[i].first, ctx);
}

Json WriteComponentFieldsImpl(Component& c) {
    Json j = Json::object();
    WriteVisitor v(j);
    c.Fields(v);
    return j;
}

std::string RefDisplayName(const Lifetime* target) {
    if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->name();
    if (auto* c = dynamic_cast<const Component*>(target))
        return c->gameObject()->name() + ":" + std::string(c->typeName());
    return "?";
}

}  // namespace bv
