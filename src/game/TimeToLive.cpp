#include "game/TimeToLive.h"

#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(TimeToLive);

void TimeToLive::Fields(bv::FieldVisitor& f) { f("LifeTime", LifeTime); }

void TimeToLive::Start() { Invoke("DestroyGO", LifeTime); }

void TimeToLive::DestroyGO() { bv::Destroy(gameObject()); }

}  // namespace Brawlvane
