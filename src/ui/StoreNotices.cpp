#include "ui/StoreNotices.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "ui/SSTools.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(StoreNotices);

namespace {
// A toast stays three seconds; the next waits for it so they never stack.
constexpr float kNoticeSeconds = 3.0f;
}  // namespace

StoreNotices* StoreNotices::AtLaunch() {
    if (auto* board = bv::SceneObject::FindObjectOfType<StoreNotices>()) return board;
    bv::SceneObject* obj = bv::SceneObject::Create("StoreNotices");
    bv::DontDestroyOnLoad(obj);
    return obj->AddComponent<StoreNotices>();
}

void StoreNotices::Update() {
    for (std::string& notice : bv::Prefs::TakeNotices()) queue_.push_back(std::move(notice));
    // A standing warning is shown once per scene: the player may have missed it in the last one.
    const std::string& warning = bv::Prefs::Warning();
    const std::string& scene = bv::SceneManager::GetActiveSceneName();
    if (warning.empty()) {
        warnedInScene_.clear();
    } else if (warnedInScene_ != scene) {
        if (std::find(queue_.begin(), queue_.end(), warning) == queue_.end()) queue_.push_back(warning);
        warnedInScene_ = scene;
    }
    const float now = bv::Time::realtimeSinceStartup;
    if (queue_.empty() || now < nextAt_) return;
    SSTools::ShowMessage(queue_.front(), SSTools::top, SSTools::threeSecond);
    queue_.pop_front();
    nextAt_ = now + kNoticeSeconds;
}

}  // namespace Brawlvane
