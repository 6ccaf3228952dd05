/*
 * Registers the component and boxes its primitive's cached local bounds through the object's
 * current world matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(MeshRenderer);

Bounds MeshRenderer::worldBounds() const {
    return TransformBounds(PrimitiveMesh(mesh).bounds, transform()->localToWorldMatrix());
}

}  // namespace bv
