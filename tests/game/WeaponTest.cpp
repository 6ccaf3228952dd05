// The weapon record: wear on use and on hit, the last hit's break sound, what is left where it breaks,
// the hand model, and the record's file form.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "game/Weapon.h"

namespace {

using Brawlvane::DEGENERATETYPE;
using Brawlvane::Weapon;

// Checks the weapon record by calling its methods directly and reading the fields back, with the
// engine fixture supplying scenes and frames. Durability drops by one per use or per hit depending
// on degenerateType, and the hit path also changes the sound held by damageObject. The break test
// needs a fixed order: an end state template and a live hand model must both exist before
// BreakWeapon leaves anything behind.
class WeaponTest : public bvtest::EngineTest {};

TEST_F(WeaponTest, WearOnUseCountsEverySwingAndStopsAtZero) {
    Weapon w;
    // Two uses take 3 down to 1, the third reaches 0 and the fourth shows that the value stays
    // there.
    w.durability = 3;
    w.breakSound = "WeaponBreak";
    w.damageObject->hitSFX = "WeaponHit";
    w.useWeapon();
    w.useWeapon();
    EXPECT_FLOAT_EQ(w.durability, 1.0f);
    w.onHitSomething();  // a hit does not wear an on-use weapon
    EXPECT_FLOAT_EQ(w.durability, 1.0f);
    w.useWeapon();
    w.useWeapon();
    EXPECT_FLOAT_EQ(w.durability, 0.0f) << "never below 0";
    // The assignment itself is not limited; the next use brings the 5000 down to the ceiling.
    w.durability = 5000;
    w.useWeapon();
    EXPECT_FLOAT_EQ(w.durability, 1000.0f) << "never above 1000";
}

TEST_F(WeaponTest, WearOnHitTurnsTheLastHitIntoTheBreakSound) {
    Weapon w;
    w.degenerateType = DEGENERATETYPE::DEGENERATEONHIT;
    w.durability = 3;
    w.breakSound = "WeaponBreak";
    w.damageObject->hitSFX = "WeaponHit";
    w.onHitSomething();
    EXPECT_FLOAT_EQ(w.durability, 2.0f);
    EXPECT_EQ(w.damageObject->hitSFX, "WeaponHit");
    // The swap comes with one point left, not at zero: 3 to 2 keeps WeaponHit, 2 to 1 puts
    // WeaponBreak in place for the final hit.
    w.onHitSomething();
    EXPECT_FLOAT_EQ(w.durability, 1.0f);
    EXPECT_EQ(w.damageObject->hitSFX, "WeaponBreak");
}

TEST_F(WeaponTest, BreakLeavesTheEndStateAtTheHandModel) {
    bv::SceneObject* hero = bv::SceneObject::Create("Hero");
    bv::SceneObject* bone = bv::SceneObject::Create("WeaponBone");
    bone->transform()->SetParent(hero->transform());
    hero->transform()->SetPosition({4, 1, 0});
    bone->transform()->SetLocalPosition({0.5f, 1, 0});

    // Both templates live in the prototype scene, so neither the Find below nor the walk over live
    // objects counts them as spawned copies.
    bv::SceneObject* handProto = bv::SceneObject::Create("Sword", &engine->prototypeScene());
    bv::SceneObject* endProto = bv::SceneObject::Create("Splinters", &engine->prototypeScene());
    Weapon w;
    w.weaponName = "Sword";
    w.BreakWeapon();  // no end state: nothing
    w.WeaponEndState = bv::Template(endProto, "Splinters");
    w.BreakWeapon();  // no hand model yet: nothing
    EXPECT_FALSE(bv::SceneObject::Find("Splinters"));

    EXPECT_EQ(w.CreateHandModel(bone->transform()), nullptr) << "no hand model template";
    w.playerHandModel = bv::Template(handProto, "Sword");
    bv::SceneObject* hand = w.CreateHandModel(bone->transform());
    ASSERT_TRUE(hand);
    EXPECT_EQ(w.HandModel(), hand);
    EXPECT_EQ(hand->transform()->parent(), bone->transform());

    w.BreakWeapon();
    std::vector<bv::SceneObject*> left;
    engine->ForEachLiveObject([&](bv::SceneObject* o) {
        if (o->name().rfind("Splinters", 0) == 0) left.push_back(o);
    });
    ASSERT_EQ(left.size(), 1u);
    // Hero and bone offsets add up: 4 + 0.5 = 4.5 across and 1 + 1 = 2 up.
    EXPECT_NEAR(left[0]->transform()->position().x, 4.5f, 1e-5f);
    EXPECT_NEAR(left[0]->transform()->position().y, 2.0f, 1e-5f);

    bv::Destroy(hand);
    Frames(1);
    EXPECT_EQ(w.HandModel(), nullptr) << "the live hand model reads null once removed";
}

TEST_F(WeaponTest, TypeIsStoredByNameOrNumber) {
    DEGENERATETYPE t{};
    EXPECT_TRUE(bv::EnumFromName("DEGENERATEONHIT", t));
    EXPECT_EQ(static_cast<int>(t), 1);
    EXPECT_EQ(static_cast<int>(DEGENERATETYPE::DEGENERATEONUSE), 0);
    Weapon w;
    bv::Json j;
    bv::FieldCodec<Weapon>::Write(w, j);
    EXPECT_EQ(j["degenerateType"], "DEGENERATEONUSE");
    EXPECT_FLOAT_EQ(j["durability"].get<float>(), 1.0f);
    EXPECT_TRUE(j["damageObject"].is_object());
}

}  // namespace
