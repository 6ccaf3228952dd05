#pragma once
// What an attack box strikes, walked by handle in kept buffers, so a blow allocates nothing.
#include <cstddef>
#include <vector>

#include "engine/base/ScratchScope.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Brawlvane {

namespace detail {
/// The scratch list the overlap fills, and the handles taken from it (shared by nested strikes).
std::vector<bv::Collider*>& AttackBoxFound();
std::vector<bv::Ref<bv::Collider>>& AttackBoxHits();
/// Fills AttackBoxFound with what the axis-aligned box touches on those layers.
void OverlapAttackBox(const bv::Vector3& centre, const bv::Vector3& halfExtents, int layerMask);
}  // namespace detail

/// Calls visit(Collider*) for each collider in the box that is still there when its turn comes: a
/// reaction may free a collider later in the list, or the striker. A visit may strike again (its own
/// part of the handles sits above this one). Returns how many colliders the box held.
template <typename Visit>
int StrikeAttackBox(const bv::Vector3& centre, const bv::Vector3& halfExtents, int layerMask, Visit&& visit) {
    detail::OverlapAttackBox(centre, halfExtents, layerMask);
    auto& hits = detail::AttackBoxHits();
    const bv::ScratchScope scope(hits);
    const std::vector<bv::Collider*>& found = detail::AttackBoxFound();
    hits.insert(hits.end(), found.begin(), found.end());
    const size_t end = hits.size();
    for (size_t i = scope.base(); i < end; ++i)
        if (bv::Collider* c = hits[i].get()) visit(c);
    return static_cast<int>(end - scope.base());
}

}  // namespace Brawlvane
