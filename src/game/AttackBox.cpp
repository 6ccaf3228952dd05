/*
 * Keeps the two buffers StrikeAttackBox reuses between blows, and fills the first with an
 * unrotated box query.
 */
#include "game/AttackBox.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace Brawlvane::detail {

std::vector<bv::Collider*>& AttackBoxFound() {
    // A nested strike refills this list, so StrikeAttackBox copies it into handles before the
    // first visit.
    static std::vector<bv::Collider*> found;
    return found;
}

std::vector<bv::Ref<bv::Collider>>& AttackBoxHits() {
    static std::vector<bv::Ref<bv::Collider>> hits;
    return hits;
}

void OverlapAttackBox(const bv::Vector3& centre, const bv::Vector3& halfExtents, int layerMask) {
    bv::Physics::OverlapBox(centre, halfExtents, AttackBoxFound(), bv::Quaternion::identity(), layerMask);
}

}  // namespace Brawlvane::detail
