/*
 * Parks, tests and resumes chains of nested coroutines, and recycles the memory of their frames.
 * MakeWait stamps a wait with the clock at which it began; Ready compares those stamps with the
 * current clock for the innermost routine, and Drive then resumes it. The free lists behind
 * operator new and delete belong to one thread and need no lock.
 */
#include "engine/core/Routine.h"

#include <array>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"

namespace bv {
namespace detail {
Routine::WaitState MakeWait(WaitKind kind, double seconds, std::function<bool()> pred) {
    Routine::WaitState w;
    w.kind = kind;
    w.predicate = std::move(pred);
    Engine* e = Engine::TryGet();
    w.pass = e ? e->pass() : 0;
    w.frame = Time::frameCount;
    w.step = e ? e->fixedStepCount() : 0;
    // Starting Seconds{2} at Time::time 10 gives a deadline of 12; the real-time variant counts
    // from its own clock, so the two are not comparable.
    if (kind == WaitKind::Seconds) w.until = Time::time + seconds;
    if (kind == WaitKind::RealSeconds) w.until = Time::realtimeSinceStartup + seconds;
    return w;
}
}  // namespace detail

namespace {

// Frames are recycled by size class; larger ones go straight to the heap.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

// Trivially destructible, so a frame freed while the thread's statics are torn down still finds it.
thread_local std::array<FreeFrame*, kFrameClasses> freeFrames{};
thread_local bool framesClosed = false;

// Returns the thread's cached frames to the heap when it ends.
struct FrameDrain {
    ~FrameDrain() {
        framesClosed = true;
        for (FreeFrame*& head : freeFrames)
            while (FreeFrame* f = head) {
                head = f->next;
                ::operator delete(f);
            }
    }
};

// Rounds up: 1 to 64 bytes give class 1, 65 gives class 2, 200 gives class 4.
std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

#if defined(__SANITIZE_ADDRESS__)
// A recycled frame would hide a use after free from the sanitizer.
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = FrameClass(size);
    if (!kRecycleFrames || cls >= kFrameClasses) return ::operator new(size);
    // Constructed when a thread first gets here, which registers the destructor that empties the
    // lists at thread end.
    static thread_local FrameDrain drain;
    (void)drain;
    if (FreeFrame* f = freeFrames[cls]) {
        freeFrames[cls] = f->next;
        return f;
    }
    // Reserves the whole class, 128 bytes for a request of 100, so the block can later serve any
    // frame of that class.
    return ::operator new(cls* kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t cls = FrameClass(size);
    // Once the drain has run nothing would empty the lists again, so late frames go straight to
    // the heap.
    if (!kRecycleFrames || cls >= kFrameClasses || framesClosed) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeFrames[cls];
    freeFrames[cls] = f;
}

// Rethrows to learn the type, logs and swallows it. The routine then counts as done, so an
// awaiting parent carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("routine ended by an exception: {}", ex.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine::Handle Routine::Leaf(Handle root) {
    Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Routine::Ready(Handle root, WaitKind stage, const Clock& now) {
    const WaitState& w = Leaf(root).promise().wait;
    if (w.pass >= now.pass) return false;  // waits begun in this pass resume in a later one
    const bool laterFrame = stage == WaitKind::NextFrame && now.frame > w.frame;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::FixedStep:
            return stage == WaitKind::FixedStep && now.step > w.step;
        case WaitKind::EndOfFrame:
            return stage == WaitKind::EndOfFrame;
        case WaitKind::Seconds:
            return laterFrame && now.time + 1e-6 >= w.until;
        case WaitKind::RealSeconds:
            return laterFrame && now.realtime + 1e-6 >= w.until;
        case WaitKind::Until:
            // The predicate is tested last, so it runs only in a later frame's NextFrame stage; an
            // empty one counts as fulfilled.
            return laterFrame && (!w.predicate || w.predicate());
        case WaitKind::Child:
            return false;
    }
    return false;
}

bool Routine::Drive(Handle root) {
    for (;;) {
        Handle leaf = Leaf(root);
        leaf.resume();
        if (!leaf.done()) {
            if (leaf.promise().child) continue;  // just awaited a routine: start it now
            return false;
        }
        if (leaf == root) return true;
        Handle parent = leaf.promise().parent;
        // Unlink before destroying: a stale link would lead Leaf into freed memory and make the
        // parent's destructor destroy the child twice. The loop then resumes the parent within the
        // same call.
        parent.promise().child = {};
        leaf.destroy();
    }
}

}  // namespace bv
