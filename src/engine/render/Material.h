#pragma once
/// Material: surface colour, emission and an optional texture, shared by many renderers.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Asset.h"

namespace bv {

/// A settings asset ("type": "Material") or a value built in code and pointed to by renderers.
class Material : public Asset {
public:
    Color color = Color::white();
    /// Added after lighting: glows, hit flashes, power effects.
    Color emission = Color::black();
    /// PNG path under the asset folder ("sprites/Crate.png"); empty for none.
    std::string texture;

    void Fields(FieldVisitor& f) override { f("color", color)("emission", emission)("texture", texture); }
};

}  // namespace bv
