// Re-parenting with and without keeping the world placement, and type lookups across the scene.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"

namespace {

// Checks where objects end up when they are re-parented, how sibling order and parent movement
// carry through, and which components the scene-wide lookups return. The placement test runs once
// per ParentCase, with the same parent and child and only the keepWorld flag differing. Marker has
// no behaviour of its own and serves as a type to search for.
struct Marker : bv::Behaviour {};

class Hierarchy : public bvtest::EngineTest {};

struct ParentCase {
    const char* name;
    // The case's name, not its bytes, so ctest names stay the same from build to build.
    friend void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }
    bool keepWorld;
    // Both expectations are read after SetParent; the case decides which of the two must equal the
    // child's earlier position.
    bv::Vector3 expectedLocal;
    bv::Vector3 expectedWorld;
};

class SetParentCases : public Hierarchy, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(SetParentCases, PlacementAfterReparenting) {
    const ParentCase& c = GetParam();
    auto* parent = bv::SceneObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(bv::Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = bv::SceneObject::Create("child");
    // The child has no parent yet, so this is its local and its world position at once.
    child->transform()->SetPosition({10, 0, 4});
    // Keeping world: the offset (0, 0, 4) turned back by 90° is (-4, 0, 0), halved by the scale to
    // (-2, 0, 0). Keeping local: (10, 0, 4) doubles to (20, 0, 8), turns into (8, 0, -20) and,
    // moved by the parent's 10, lands at (18, 0, -20).
    child->transform()->SetParent(parent->transform(), c.keepWorld);
    EXPECT_EQ(child->transform()->localPosition(), c.expectedLocal);
    EXPECT_EQ(child->transform()->position(), c.expectedWorld);
    EXPECT_EQ(parent->transform()->GetChild(0), child->transform());
}

// +90° about Y turns local +Z into world +X; the parent's scale doubles distances.
INSTANTIATE_TEST_SUITE_P(Hierarchy, SetParentCases,
                         ::testing::Values(ParentCase{"KeepWorld", true, {-2, 0, 0}, {10, 0, 4}},
                                           ParentCase{"KeepLocal", false, {10, 0, 4}, {18, 0, -20}}),
                         [](const ::testing::TestParamInfo<ParentCase>& i) {
                             // GoogleTest appends this to the test name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(i.param.name);
                         });

TEST_F(Hierarchy, ChildrenKeepOrderAndFollowTheirParent) {
    auto* root = bv::SceneObject::Create("root");
    auto* a = bv::SceneObject::Create("a");
    auto* b = bv::SceneObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    // b was attached second; moving it to index 0 pushes a back.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    root->transform()->SetPosition({0, 5, 0});
    // a sits at local zero, so it takes on the root's position exactly.
    EXPECT_EQ(a->transform()->position(), bv::Vector3(0, 5, 0));
    root->transform()->SetParent(a->transform());  // would make a cycle: refused
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST_F(Hierarchy, ComponentLookupsAcrossTheScene) {
    auto* root = bv::SceneObject::Create("root");
    auto* kid = bv::SceneObject::Create("kid");
    kid->transform()->SetParent(root->transform());
    auto* m1 = kid->AddComponent<Marker>();
    auto* m2 = bv::SceneObject::Create("other")->AddComponent<Marker>();
    EXPECT_EQ(bv::SceneObject::FindObjectOfType<Marker>(), m1);
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m1, m2}));
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m1);
    // The upward search begins at the object itself, so kid's own Transform is found before
    // root's.
    EXPECT_EQ(kid->GetComponentInParent<bv::Transform>(), kid->transform());
    kid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    // Passing true includes inactive objects; the plain lookup above skips them.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m2}));
}

}  // namespace
