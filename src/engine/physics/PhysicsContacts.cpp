// PhysicsWorld's contact events: the step's touching pairs become enter, stay and exit calls on the
// colliders' behaviours.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <span>
#include <utility>

#include "engine/base/ScratchScope.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bv {

using detail::FromBt;

namespace {

// Points closer than this count as touching; Bullet keeps a little more to make contacts persistent.
constexpr float kContactOffset = 0.01f;

/// Bottom-up merge sort (stable) using a caller-kept scratch vector instead of a fresh buffer.
template <typename T, typename Less>
void StableSortInto(std::vector<T>& v, std::vector<T>& scratch, Less less) {
    const size_t n = v.size();
    if (n < 2) return;
    scratch.resize(n);
    std::vector<T>* from = &v;
    std::vector<T>* to = &scratch;
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(lo),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(hi),
                       to->begin() + static_cast<std::ptrdiff_t>(lo), less);
        }
        std::swap(from, to);
    }
    if (from != &v) std::copy(from->begin(), from->end(), v.begin());
}
}  // namespace

void PhysicsWorld::CollectTouches() {
    touches_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kContactOffset) continue;
            Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool flipped = c1->serial_ < c0->serial_;
            if (flipped) std::swap(c0, c1);
            touches_.push_back({c0->serial_, c1->serial_, c0, c1, &p, flipped});
        }
    }
    // Stable, as contacts of one pair keep the manifold's order, and into a kept buffer: a step allocates
    // nothing once the crowd's size has been seen.
    static std::vector<Touch> scratch;
    StableSortInto(touches_, scratch,
                   [](const Touch& x, const Touch& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; });
    nextPairs_.clear();
    for (size_t i = 0; i < touches_.size();) {
        size_t end = i + 1;
        while (end < touches_.size() && touches_[end].sa == touches_[i].sa &&
               touches_[end].sb == touches_[i].sb)
            ++end;
        const Touch& t = touches_[i];
        nextPairs_.push_back({t.sa, t.sb, t.a, t.b, t.a->isTrigger_ || t.b->isTrigger_, i, end});
        i = end;
    }
}

void PhysicsWorld::DeliverEvents() {
    events_.clear();
    contacts_.clear();
    auto velocityOf = [](const Collider* c) {
        return c->attached_ ? c->attached_->preStepVelocity_ : Vector3();
    };
    auto exitOf = [&](const Pair& p) {
        events_.push_back({p.trigger ? Event::TriggerExit : Event::CollisionExit, p.sa, p.sb, p.a, p.b,
                           velocityOf(p.b) - velocityOf(p.a)});
    };
    auto enterOf = [&](const Pair& p) {
        Event e{p.trigger ? Event::TriggerEnter : Event::CollisionEnter,
                p.sa,
                p.sb,
                p.a,
                p.b,
                velocityOf(p.b) - velocityOf(p.a)};
        if (!p.trigger) {
            // Copied now: a callback may remove objects, and their manifolds with them.
            e.firstContact = contacts_.size();
            e.contactCount = p.endTouch - p.firstTouch;
            for (size_t i = p.firstTouch; i < p.endTouch; ++i) {
                const Touch& t = touches_[i];
                const btManifoldPoint& mp = *t.point;
                const btVector3 n = t.flipped ? -mp.m_normalWorldOnB : mp.m_normalWorldOnB;
                contacts_.push_back({FromBt((mp.m_positionWorldOnA + mp.m_positionWorldOnB) * 0.5f),
                                     FromBt(n), mp.getDistance(), p.a, p.b});
            }
            for (size_t i = 0; i < e.contactCount; ++i) {
                ContactPoint fromB = contacts_[e.firstContact + i];
                fromB.normal = -fromB.normal;
                std::swap(fromB.thisCollider, fromB.otherCollider);
                contacts_.push_back(fromB);
            }
        }
        events_.push_back(e);
    };
    auto key = [](const Pair& p) { return std::pair(p.sa, p.sb); };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && key(pairs_[i]) < key(nextPairs_[j]))) {
            exitOf(pairs_[i++]);
        } else if (i == pairs_.size() || key(nextPairs_[j]) < key(pairs_[i])) {
            enterOf(nextPairs_[j++]);
        } else {
            const Pair& before = pairs_[i++];
            const Pair& now = nextPairs_[j++];
            if (before.trigger != now.trigger) {
                exitOf(before);
                enterOf(now);
            } else if (now.trigger) {
                events_.push_back({Event::TriggerStay, now.sa, now.sb, now.a, now.b, {}});
            }
        }
    }
    std::swap(pairs_, nextPairs_);
    nextPairs_.clear();
    if (events_.empty()) return;
    // Delivered from a local list (callbacks may start another step); the storage comes back after.
    std::vector<Event> events = std::exchange(events_, std::move(spareEvents_));
    std::vector<ContactPoint> contacts = std::exchange(contacts_, std::move(spareContacts_));
    // Exits first, then enters, then stays, each in pair order (a pass per group: no sort buffer).
    const auto group = [](const Event& e) {
        return e.kind <= Event::CollisionExit ? 0 : e.kind <= Event::CollisionEnter ? 1 : 2;
    };
    for (int g = 0; g < 3; ++g)
        for (const Event& e : events)
            if (group(e) == g) Deliver(e, contacts);
    events.clear();
    contacts.clear();
    spareEvents_ = std::move(events);
    spareContacts_ = std::move(contacts);
}

namespace {

// The objects that hear about a collider: its own, and its body's when that is another object.
template <typename Call>
void ForEachListener(Collider* self, Call&& call) {
    // Listeners are gathered first (a callback may remove components) into one shared list that
    // nested deliveries extend past this call's part, so a steady step allocates nothing.
    static std::vector<Ref<Behaviour>> listeners;
    const ScratchScope scope(listeners);
    SceneObject* objects[2] = {self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        objects[1] = rb->gameObject();
    for (SceneObject* o : objects)
        if (o)
            o->ForEachComponent<Behaviour>([](Behaviour* b) {
                if (!dynamic_cast<Collider*>(b)) listeners.emplace_back(b);
            });
    const size_t end = listeners.size();
    for (size_t i = scope.base(); i < end; ++i)
        if (Behaviour* b = listeners[i].get(); b && b->isActiveAndEnabled()) call(b);
}

Collision MakeCollision(Collider* other, std::span<const ContactPoint> contacts,
                        const Vector3& relativeVelocity) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
    c.contacts = contacts;
    c.relativeVelocity = relativeVelocity;
    return c;
}

}  // namespace

void PhysicsWorld::Deliver(const Event& e, const std::vector<ContactPoint>& contacts) {
    // Each side, in turn; an earlier callback may have removed either collider.
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? e.a.get() : e.b.get();
        Collider* other = side == 0 ? e.b.get() : e.a.get();
        if (!self || !other || !self->registered_ || !other->registered_) return;
        switch (e.kind) {
            case Event::TriggerEnter:
                ForEachListener(self, [&](Behaviour* b) { b->OnTriggerEnter(other); });
                break;
            case Event::TriggerStay:
                ForEachListener(self, [&](Behaviour* b) { b->OnTriggerStay(other); });
                break;
            case Event::TriggerExit:
                ForEachListener(self, [&](Behaviour* b) { b->OnTriggerExit(other); });
                break;
            case Event::CollisionEnter:
            case Event::CollisionExit: {
                const auto seen = std::span(contacts).subspan(
                    e.firstContact + (side == 1 ? e.contactCount : 0), e.contactCount);
                const Collision c =
                    MakeCollision(other, seen, side == 0 ? e.relativeVelocity : -e.relativeVelocity);
                if (e.kind == Event::CollisionEnter)
                    ForEachListener(self, [&](Behaviour* b) { b->OnCollisionEnter(c); });
                else
                    ForEachListener(self, [&](Behaviour* b) { b->OnCollisionExit(c); });
                break;
            }
        }
    }
}

}  // namespace bv
