/*
 * Picks a random material for the renderer and remembers its index.
 */
#include "world/MatCreat.h"

#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(MatCreat);

void MatCreat::ChangeSkin() {
    bv::MeshRenderer* renderer = skinChange.get();
    if (!renderer || mat.empty()) return;
    // With three skins the index is 0, 1 or 2.
    count = bv::Random::Range(0, static_cast<int>(mat.size()));
    renderer->material = mat[static_cast<std::size_t>(count)];
}

}  // namespace Brawlvane
