/*
 * Filters the shared enemy list for the hero's area queries and parks that list while the hero is
 * dead. Both queries start from ActiveEnemies, so they leave out the same entries. Between
 * HeroDied and HeroRevived the list holds only enemies added in the meantime.
 */
#include "game/UnitRegistry.h"

#include <algorithm>
#include <cmath>

namespace Brawlvane {

std::vector<bv::SceneObject*> UnitRegistry::ActiveEnemies() {
    std::vector<bv::SceneObject*> out;
    for (const auto& entry : enemies)
        if (bv::SceneObject* o = entry.get(); o && !o->destroying() && o->activeInHierarchy())
            out.push_back(o);
    return out;
}

// The comparison is strict: with radius 2 an enemy exactly 2 away is left out, and radius 0 finds
// nobody.
std::vector<bv::SceneObject*> UnitRegistry::EnemiesNear(const bv::Vector3& point, float radius) {
    std::vector<std::pair<float, bv::SceneObject*>> near;
    for (bv::SceneObject* o : ActiveEnemies()) {
        const float d = bv::Vector3::Distance(point, o->transform()->position());
        if (d < radius) near.emplace_back(d, o);
    }
    // Stable, so equally near enemies keep their registration order.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<bv::SceneObject*> out;
    out.reserve(near.size());
    for (const auto& [d, o] : near) out.push_back(o);
    return out;
}

std::vector<bv::SceneObject*> UnitRegistry::EnemiesInBox(const bv::Vector3& centre,
                                                         const bv::Vector3& halfExtents) {
    std::vector<bv::SceneObject*> out;
    for (bv::SceneObject* o : ActiveEnemies()) {
        const bv::Vector3 p = o->transform()->position();
        // The bounds are inclusive, and only the enemy's position counts, not its size.
        if (std::abs(p.x - centre.x) <= halfExtents.x && std::abs(p.y - centre.y) <= halfExtents.y &&
            std::abs(p.z - centre.z) <= halfExtents.z)
            out.push_back(o);
    }
    return out;
}

void UnitRegistry::HeroDied() {
    // Must run before the move below, because ActiveEnemies reads enemies. It walks a copy, so a
    // callback may change the list.
    for (bv::SceneObject* o : ActiveEnemies())
        if (auto* unit = o->GetComponent<IUnit>()) unit->OnHeroDeath();
    waiting = std::move(enemies);
    enemies.clear();
}

void UnitRegistry::HeroRevived() {
    // Entries are appended, so enemies added since the death keep their place in front.
    for (auto& entry : waiting)
        if (entry && !entry->destroying()) enemies.push_back(std::move(entry));
    waiting.clear();
    for (bv::SceneObject* o : ActiveEnemies())
        if (auto* unit = o->GetComponent<IUnit>()) unit->OnHeroRevived();
}

}  // namespace Brawlvane
