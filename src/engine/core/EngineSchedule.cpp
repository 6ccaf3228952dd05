// The engine's deferred work: routines its behaviours start and the calls they time.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace bv {

namespace {
// Room for every routine name the game uses, so a recycled entry never grows its name.
constexpr size_t kRoutineNameRoom = 32;
}  // namespace

// ------------------------------------------------------------------------------------------ routines

void Engine::StartRoutine(Behaviour* owner, Routine routine, std::string_view name) {
    // An empty or already finished routine is ignored without a warning.
    if (!routine.valid() || routine.done()) return;
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Warning("StartRoutine {} refused: {} is inactive", name, owner->gameObject()->name());
        return;
    }
    std::unique_ptr<RoutineEntry> entry;
    if (spareRoutines_.empty()) {
        entry = std::make_unique<RoutineEntry>();
        entry->name.reserve(kRoutineNameRoom);
    } else {
        entry = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        // Recycled entries come back with stopped still set from their last use.
        entry->stopped = false;
        entry->running = false;
    }
    entry->owner = owner;
    // The shared token outlives the owner, so later passes can see that it is gone without
    // touching the owner pointer.
    entry->ownerLife = owner->life();
    entry->name.assign(name);
    entry->routine = std::move(routine);
    RoutineEntry* e = entry.get();
    // Listed before its first run, so the routine can be found and stopped by name from inside its
    // own body. The raw pointer stays good if nested starts grow the list.
    routines_.push_back(std::move(entry));
    e->running = true;
    ++pass_;
    // The first stretch runs here, before StartRoutine returns.
    const bool finished = Routine::Drive(e->routine.handle());
    e->running = false;
    if (finished) e->stopped = true;
    // Covers a routine that was stopped during its own run: the stop only marked it, and its frame
    // can go now that it has returned.
    if (e->stopped) e->routine.Reset();
}

void Engine::ResumeRoutines(WaitKind stage) {
    ++pass_;
    // Kept apart from pass_, because a routine started during the scan raises the counter while
    // this scan goes on with its own number.
    const unsigned long pass = pass_;
    // Routines started during the scan have already had their first run, so they are not resumed
    // again in it.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || !e->ownerLife->alive || !e->routine.valid()) continue;
        const Routine::Clock now{pass, Time::frameCount, fixedSteps_, Time::time, Time::realtimeSinceStartup};
        if (!Routine::Ready(e->routine.handle(), stage, now)) continue;
        e->running = true;
        const bool finished = Routine::Drive(e->routine.handle());
        e->running = false;
        if (finished) e->stopped = true;
        if (e->stopped) e->routine.Reset();
    }
    // Compacts in order; finished entries go to the spares with their frame (if any) destroyed.
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        // A running entry is kept even when stopped, as its frame is still executing further up
        // the call stack.
        if (!e.running && (e.stopped || !e.ownerLife->alive || !e.routine.valid())) {
            e.routine.Reset();
            e.ownerLife.reset();
            e.owner = nullptr;
            e.name.clear();
            spareRoutines_.push_back(std::move(routines_[i]));
        } else {
            // Closes the gaps in order: if the second of three has finished, the third moves from
            // index 2 to 1 and kept ends at 2.
            if (kept != i) routines_[kept] = std::move(routines_[i]);
            ++kept;
        }
    }
    routines_.resize(kept);
    ++pass_;
}

void Engine::StopRoutine(Behaviour* owner, std::string_view name) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->stopped && e->name == name) {
            e->stopped = true;
            // A routine stopping itself is only marked here; destroying the frame it is executing
            // in would pull it away under its own code. Whoever drives it resets it afterwards.
            if (!e->running) e->routine.Reset();
        }
}

// Compares pointers only, so any component may be passed; one that owns no routines matches
// nothing.
void Engine::StopAllRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            if (!e->running) e->routine.Reset();
        }
}

bool Engine::IsRoutineRunning(const Behaviour* owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const std::unique_ptr<RoutineEntry>& e) {
        // Stopped entries can linger until the next compaction, so being in the list is not
        // enough.
        return e->owner == owner && !e->stopped && e->ownerLife->alive && e->name == name;
    });
}

int Engine::runningRoutineCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<RoutineEntry>& e) {
            return !e->stopped && e->ownerLife->alive && e->routine.valid();
        }));
}

// ------------------------------------------------------------------------------------------ invokes

void Engine::Invoke(Behaviour* owner, std::string_view method, float delay, float rate) {
    // The name is checked now, so a wrong one warns at the call and queues nothing.
    if (!owner->type().messages->Find(method)) {
        Log::Warning("Invoke: {} has no method named {}", owner->typeName(), method);
        return;
    }
    // At time 5, a delay of 0.5 is due at 5.5 and a negative one at 5.
    invokes_.push_back({owner, owner->life(), std::string(method), Time::time + std::max(0.0f, delay), rate});
}

void Engine::CancelInvoke(const Component* owner, std::string_view method) {
    // Only marks: erasing here would shift the entries while dueInvokes_ holds positions in this
    // list.
    for (auto& e : invokes_)
        if (e.owner == owner && (method.empty() || e.method == method)) e.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour* owner, std::string_view method) const {
    // Cancelled entries may still be in the list and do not count.
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.owner == owner && !e.cancelled && (method.empty() || e.method == method);
    });
}

}  // namespace bv
