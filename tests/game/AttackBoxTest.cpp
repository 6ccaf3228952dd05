// An attack box walks what it struck by handle in buffers shared by nested strikes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsTestUtil.h"
#include "game/AttackBox.h"

namespace {

using bv::Collider;
using bv::Vector3;
using List = std::vector<std::string>;

class AttackBoxTest : public bv::test::PhysicsFixture {
protected:
    AttackBoxTest() {
        for (int i = 0; i < 5; ++i)
            Box(std::string(1, static_cast<char>('A' + i)), {float(i), 0, 0}, {0.5f, 1, 1});
    }
    // The whole row, or A to C.
    static constexpr Vector3 kRowCentre{2, 0, 0}, kRowHalf{3, 1, 1};
    static constexpr Vector3 kFrontCentre{1, 0, 0}, kFrontHalf{1.3f, 1, 1};
};

// A reaction that frees a later target, and one that strikes a larger box of its own (more handles
// than the outer strike took, so the buffer moves), leave the outer walk whole and skip only the freed.
TEST_F(AttackBoxTest, ReactionsThatFreeTargetsOrStrikeAgain) {
    List outer, inner;
    bv::SceneObject* c = bv::SceneObject::Find("C");
    ASSERT_NE(c, nullptr);
    const int found =
        Brawlvane::StrikeAttackBox(kFrontCentre, kFrontHalf, bv::Physics::AllLayers, [&](Collider* hit) {
            const std::string& name = hit->gameObject()->name();
            outer.push_back(name);
            if (name == "A") engine.DestroyImmediate(c);
            if (name == "B")
                Brawlvane::StrikeAttackBox(kRowCentre, kRowHalf, bv::Physics::AllLayers,
                                           [&](Collider* h) { inner.push_back(h->gameObject()->name()); });
        });
    EXPECT_EQ(found, 3);
    EXPECT_EQ(outer, (List{"A", "B"}));
    EXPECT_EQ(inner, (List{"A", "B", "D", "E"}));

    // Each strike gave its handles back: the next one sees the row once.
    List after;
    EXPECT_EQ(Brawlvane::StrikeAttackBox(kRowCentre, kRowHalf, bv::Physics::AllLayers,
                                         [&](Collider* h) { after.push_back(h->gameObject()->name()); }),
              4);
    EXPECT_EQ(after, (List{"A", "B", "D", "E"}));
}

}  // namespace
