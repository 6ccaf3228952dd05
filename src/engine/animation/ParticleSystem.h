#pragma once
/// ParticleSystem: emits short-lived camera-facing discs (sparks, dust, magic), simulated in the frame's
/// Animation stage and drawn as billboards. Every random draw comes from the engine's Random, so a seeded
/// run repeats exactly.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace bv {

class FieldVisitor;

/// Where particles start and which way they fly (around the object's up axis for the cone and the dome).
enum class ParticleShape { Sphere, Hemisphere, Cone };
/// What the system does once it has stopped and its last particle died.
enum class ParticleStopAction { None, Disable, Destroy, Callback };
/// World: particles stay where they were emitted; Local: they move with the object.
enum class ParticleSimulationSpace { Local, World };

/// A number of particles emitted at once, at a time of each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    void Fields(FieldVisitor& f);
};

class ParticleSystem : public Behaviour {
public:
    /// Sent to the object when a system that stops by itself has no particle left.
    static constexpr const char* kStoppedMessage = "OnParticleSystemStopped";
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    // Main settings.
    float duration = 5.0f;  ///< seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;       ///< seconds; the longest a particle lives
    float lifetimeRandomness = 0.0f;  ///< 0..1: a particle's life is shortened by up to this fraction
    float startSpeed = 5.0f;
    float speedRandomness = 0.0f;
    float startSize = 1.0f;
    float sizeRandomness = 0.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  ///< times the physics gravity
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Emission.
    float rateOverTime = 10.0f;  ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25.0f;  ///< cone half-angle, degrees
    float radius = 0.0f;  ///< particles start this far from the centre at most
    // Over each particle's life (0 at birth, 1 at death); empty means unchanged.
    Gradient colorOverLifetime;
    AnimationCurve sizeOverLifetime;

    /// Raised once each time the system stops and its last particle dies, whatever the stop action.
    Event<ParticleSystem*> onStopped;

    void Fields(FieldVisitor& f) override;
    /// "PlayParticles" starts a cycle, so an animation event can burst splinters or dust.
    static void Messages(MessageTable<ParticleSystem>& m) { m.on("PlayParticles", &ParticleSystem::Play); }
    void OnEnable() override;
    void OnDisable() override;

    /// Starts a new emission cycle (a running one carries on).
    void Play();
    /// Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits count particles now.
    void Emit(int count);

    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }

    /// Ages, moves, emits and draws (the Animation stage calls it).
    void Simulate(float dt);

private:
    void EmitOne();
    void Finish();
    void Draw() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool running_ = false;  // between Play and the stop notification
    float delayLeft_ = 0.0f;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool registered_ = false;
};

}  // namespace bv
