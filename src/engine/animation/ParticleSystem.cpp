/*
 * Emits, moves and draws billboard particles for one component. Simulate first ages and moves the
 * living particles, then spends the frame's time on the start delay and on emission, and ends by
 * either drawing or finishing. Two flags carry the state: emitting_ means new particles are due,
 * and running_ means the end of this play has still to be announced. Stop clears just the first,
 * so Finish waits until the last particle is gone.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MathCodecs.h"
#include "engine/scene/ProjectSettings.h"

namespace bv {

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::pair<ParticleShape, const char*> values[] = {
        {ParticleShape::Sphere, "Sphere"},
        {ParticleShape::Hemisphere, "Hemisphere"},
        {ParticleShape::Cone, "Cone"}};
};
template <>
struct EnumNames<ParticleStopAction> {
    static constexpr std::pair<ParticleStopAction, const char*> values[] = {
        {ParticleStopAction::None, "None"},
        {ParticleStopAction::Disable, "Disable"},
        {ParticleStopAction::Destroy, "Destroy"},
        {ParticleStopAction::Callback, "Callback"}};
};
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::pair<ParticleSimulationSpace, const char*> values[] = {
        {ParticleSimulationSpace::Local, "Local"}, {ParticleSimulationSpace::World, "World"}};
};

BV_REGISTER_COMPONENT(ParticleSystem);

void ParticleBurst::Fields(FieldVisitor& f) { f("time", time)("count", count); }

void ParticleSystem::Fields(FieldVisitor& f) {
    f("duration", duration)("looping", looping)("playOnAwake", playOnAwake)("startDelay", startDelay)(
        "startLifetime", startLifetime)("lifetimeRandomness", lifetimeRandomness)("startSpeed", startSpeed)(
        "speedRandomness", speedRandomness)("startSize", startSize)("sizeRandomness", sizeRandomness)(
        "startColor", startColor)("gravityModifier", gravityModifier)("maxParticles", maxParticles)(
        "simulationSpace", simulationSpace)("stopAction", stopAction)("rateOverTime", rateOverTime)(
        "bursts", bursts)("shape", shape)("angle", angle)("radius", radius)(
        "colorOverLifetime", colorOverLifetime)("sizeOverLifetime", sizeOverLifetime);
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Ensure().Add(this);
    registered_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (registered_)
        if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
    registered_ = false;
    // A disabled system is gone from view: nothing carries on and nothing is announced.
    emitting_ = false;
    running_ = false;
    particles_.clear();
}

// Does nothing while already emitting. After a Stop that left particles alive, it restarts the
// delay and the cycle and keeps those particles.
void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    running_ = true;
    delayLeft_ = startDelay;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
}

// running_ stays set, so the next Simulate that finds no particles left calls Finish, even after a
// clear.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 dir;
    Vector3 pos;
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
            dir = Random::onUnitSphere();
            if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
            pos = dir * (radius * Random::value());
            break;
        case ParticleShape::Cone: {
            const float theta = Random::Range(0.0f, angle) * Mathf::Deg2Rad;
            const float phi = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
            // theta tilts away from local +y, so an angle of 0 shoots straight along that axis.
            // The start point is drawn separately, on a disc in the xz plane.
            dir = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            const Vector2 c = Random::insideUnitCircle() * radius;
            pos = {c.x, 0.0f, c.y};
            break;
        }
    }
    Particle p;
    // Randomness takes away up to its share of the start value: lifetime 2 with randomness 0.5 and
    // a draw of 0.5 gives 2 * (1 - 0.25) = 1.5.
    p.lifetime = startLifetime * (1.0f - lifetimeRandomness * Random::value());
    p.size = startSize * (1.0f - sizeRandomness * Random::value());
    const float speed = startSpeed * (1.0f - speedRandomness * Random::value());
    // World particles are placed once, at birth, and then no longer follow the emitter; local ones
    // are transformed in Draw.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    if (p.lifetime > 0.0f) particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    Vector3 g = ProjectSettings::gravity * gravityModifier;
    // Local velocities are kept in the emitter's frame, so world gravity has to be turned into it
    // before it is added.
    if (simulationSpace == ParticleSimulationSpace::Local) g = transform()->InverseTransformDirection(g);
    // Living particles move before anything is emitted, so new ones are first drawn at their birth
    // position with age 0.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    float left = dt;
    if (emitting_ && delayLeft_ > 0.0f) {
        // The delay uses up frame time first: with 0.3 left of it and a dt of 0.5, emission gets
        // 0.2.
        const float used = std::min(delayLeft_, left);
        delayLeft_ -= used;
        left -= used;
    }
    // Cycle by cycle, so a long frame still emits every burst of every cycle it covers once.
    int guard = 0;
    while (emitting_ && delayLeft_ <= 0.0f && left > 0.0f && guard++ < 1000) {
        // The floor keeps a zero duration from giving cycles of no length, on which left would
        // never shrink.
        const float cycle = std::max(duration, 1e-3f);
        const float span = std::min(left, cycle - cycleTime_);
        const float from = cycleTime_;
        const float to = cycleTime_ + span;
        // The fraction carries over so that low rates still emit: rate 10 over 0.25 seconds gives
        // 2.5, which emits 2 and keeps 0.5.
        emitCarry_ += rateOverTime * span;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        const bool cycleEnds = to >= cycle - 1e-6f;
        // The span is half-open, so a burst right at a boundary between two steps fires in the
        // later one and not twice. The last step of a non-looping play also takes a burst at the
        // cycle's very end.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && (b.time < to || (cycleEnds && !looping && b.time <= cycle))) Emit(b.count);
        cycleTime_ = to;
        left -= span;
        if (cycleEnds) {
            if (looping)
                cycleTime_ = 0.0f;
            else
                emitting_ = false;
        }
    }
    if (running_ && !emitting_ && particles_.empty())
        Finish();
    else
        Draw();
}

// running_ is cleared before the handlers run so that one of them can call Play again. A handler
// may also destroy this component, so life is taken first and checked before members are used
// again.
void ParticleSystem::Finish() {
    running_ = false;
    const auto life = this->life();
    onStopped.Invoke(this);
    if (!life->alive) return;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Callback:
            gameObject()->SendMessage(kStoppedMessage);
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(gameObject());
            break;
    }
}

void ParticleSystem::Draw() const {
    if (!RenderSystem::Current() || particles_.empty()) return;
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    // A gradient without keys, or a size curve without any, leaves the particle's start values
    // unchanged.
    const bool fade = !colorOverLifetime.colorKeys().empty() || !colorOverLifetime.alphaKeys().empty();
    const bool grow = sizeOverLifetime.length() > 0;
    for (const Particle& p : particles_) {
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        Color c = startColor;
        if (fade) c = c * colorOverLifetime.Evaluate(t);
        const float size = grow ? p.size * sizeOverLifetime.Evaluate(t) : p.size;
        RenderSystem::DrawBillboard(local ? transform()->TransformPoint(p.position) : p.position, size, c);
    }
}

}  // namespace bv
