#pragma once
// What the menu hands to the level: the chosen hero's stats and the hero and weapon templates.
// Lives for the process and is never saved.
#include <string>

#include "engine/base/RunState.h"
#include "engine/scene/Template.h"

namespace bv {
class Sprite;
}

namespace Brawlvane {

class GlobalPlayerData {
public:
    GlobalPlayerData() = delete;

    static inline std::string name = "";
    static inline float speed = 1.7f;
    static inline float hitrange = 1.0f;
    static inline float health = 25.0f;
    static inline float punch = 4.0f;
    static inline float kick = 5.0f;
    static inline bv::Template Player1Prefab;
    static inline bv::Template WeaponPrefab;
    static inline bv::Sprite* PlayerHUDPortrait = nullptr;

    /// Back to the start-of-run values. The templates point into the engine that loaded them, so a new
    /// engine (a test, a new run) must reset before using them.
    static void Reset();
};

inline const bv::RunStateReset kGlobalPlayerDataRun{"GlobalPlayerData", &GlobalPlayerData::Reset};

}  // namespace Brawlvane
