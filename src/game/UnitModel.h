#pragma once
// The shared vocabulary of every fight: unit states, facing, input actions and the attack record.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

// Stored and compared as plain numbers; the values are fixed.
enum class UNITSTATE : std::int32_t {
    IDLE = 0,
    WALK = 1,
    JUMPING = 2,
    LAND = 3,
    JUMPKICK = 4,
    PUNCH = 5,
    KICK = 6,
    ATTACK = 7,
    DEFEND = 8,
    HIT = 9,
    DEATH = 10,
    THROW = 11,
    PICKUPITEM = 12,
    KNOCKDOWN = 13,
    KNOCKDOWNGROUNDED = 14,
    GROUNDPUNCH = 15,
    GROUNDKICK = 16,
    GROUNDHIT = 17,
    STANDUP = 18,
    USEWEAPON = 19,
};

// The values are signs used in arithmetic: screen-right is world -X, so Right is -1.
enum class DIRECTION : std::int32_t {
    Right = -1,
    Left = 1,
    Up = 2,
    Down = -2,
};

enum class INPUTACTION : std::int32_t {
    NONE = 0,
    PUNCH = 1,
    KICK = 2,
    JUMP = 3,
    DEFEND = 4,
    WEAPONATTACK = 5,
    POWERSKILL = 6,
};

/// The direction's numeric value, for arithmetic (hit-box offsets, knock-back).
constexpr int DirectionValue(DIRECTION d) { return static_cast<int>(d); }

/// Only Left and Right turn a unit; anything else leaves its facing alone.
constexpr bool TurnsUnit(DIRECTION d) { return d == DIRECTION::Left || d == DIRECTION::Right; }

/// Ground facing from a horizontal input: x > 0 is Right, x < 0 is Left, exactly 0 keeps current.
constexpr DIRECTION DirectionFromInput(float x, DIRECTION current) {
    if (x > 0.0f) return DIRECTION::Right;
    if (x < 0.0f) return DIRECTION::Left;
    return current;  // 0 (and NaN) give no sign
}

/// Where a unit facing d looks: world forward times the negated direction (Right looks along +Z).
inline bv::Vector3 FacingLookDirection(DIRECTION d) {
    return bv::Vector3(0.0f, 0.0f, -static_cast<float>(DirectionValue(d)));
}

/// Offset axis of a hit box in front of a unit facing d: world right times the direction.
inline bv::Vector3 HitBoxAxis(DIRECTION d) {
    return bv::Vector3(static_cast<float>(DirectionValue(d)), 0.0f, 0.0f);
}

/// One blow. Shared by reference: the attacker hands the same instance to every target it reaches.
struct DamageObject {
    std::string animTrigger;
    int damage = 0;
    float duration = 0.0f;
    float comboResetTime = 0.0f;
    std::string hitSFX;
    bool knockDown = false;
    bool slowMotionEffect = false;
    bool DefenceOverride = false;
    bool isGroundAttack = false;
    float CollSize = 0.0f;
    float collDistance = 0.0f;
    float collHeight = 0.0f;
    float knockBack = 0.0f;
    float knockUp = 0.0f;
    /// Frames the fight freezes when this blow lands: 0 takes the standard for its weight (HitStop),
    /// a negative value none.
    int hitStop = 0;
    /// The blow knocks a raised shield aside (the hero's kicks and power attack).
    bool breaksShield = false;
    /// The attacker; written each time it starts the attack.
    bv::Ref<bv::SceneObject> inflictor;

    void Fields(bv::FieldVisitor& f) {
        f("animTrigger", animTrigger)("damage", damage)("duration", duration)(
            "comboResetTime", comboResetTime)("hitSFX", hitSFX)("knockDown", knockDown)(
            "slowMotionEffect", slowMotionEffect)("DefenceOverride", DefenceOverride)(
            "isGroundAttack", isGroundAttack)("CollSize", CollSize)("collDistance", collDistance)(
            "collHeight", collHeight)("knockBack", knockBack)("knockUp", knockUp)("hitStop", hitStop)(
            "breaksShield", breaksShield)("inflictor", inflictor);
    }
};

/// Something a blow can land on. Attack scans look it up on the objects they overlap; the record is
/// passed as the attacker's shared instance, so a target may keep it past the call.
template <typename T>
class IDamagable {
public:
    virtual ~IDamagable() = default;
    virtual void Hit(const std::shared_ptr<T>& damageObject) = 0;
};

}  // namespace Brawlvane

template <>
struct bv::EnumNames<Brawlvane::UNITSTATE> {
    using E = Brawlvane::UNITSTATE;
    static constexpr std::pair<E, const char*> values[] = {
        {E::IDLE, "IDLE"},
        {E::WALK, "WALK"},
        {E::JUMPING, "JUMPING"},
        {E::LAND, "LAND"},
        {E::JUMPKICK, "JUMPKICK"},
        {E::PUNCH, "PUNCH"},
        {E::KICK, "KICK"},
        {E::ATTACK, "ATTACK"},
        {E::DEFEND, "DEFEND"},
        {E::HIT, "HIT"},
        {E::DEATH, "DEATH"},
        {E::THROW, "THROW"},
        {E::PICKUPITEM, "PICKUPITEM"},
        {E::KNOCKDOWN, "KNOCKDOWN"},
        {E::KNOCKDOWNGROUNDED, "KNOCKDOWNGROUNDED"},
        {E::GROUNDPUNCH, "GROUNDPUNCH"},
        {E::GROUNDKICK, "GROUNDKICK"},
        {E::GROUNDHIT, "GROUNDHIT"},
        {E::STANDUP, "STANDUP"},
        {E::USEWEAPON, "USEWEAPON"},
    };
};

template <>
struct bv::EnumNames<Brawlvane::DIRECTION> {
    using E = Brawlvane::DIRECTION;
    static constexpr std::pair<E, const char*> values[] = {
        {E::Right, "Right"},
        {E::Left, "Left"},
        {E::Up, "Up"},
        {E::Down, "Down"},
    };
};

template <>
struct bv::EnumNames<Brawlvane::INPUTACTION> {
    using E = Brawlvane::INPUTACTION;
    static constexpr std::pair<E, const char*> values[] = {
        {E::NONE, "NONE"},
        {E::PUNCH, "PUNCH"},
        {E::KICK, "KICK"},
        {E::JUMP, "JUMP"},
        {E::DEFEND, "DEFEND"},
        {E::WEAPONATTACK, "WEAPONATTACK"},
        {E::POWERSKILL, "POWERSKILL"},
    };
};
