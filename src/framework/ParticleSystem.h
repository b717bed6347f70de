#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/Particle.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"

namespace velm {

// The base of every particle effect: a sprite that creates particles over its first steps,
// moves them, drops the dead ones and, once none is left, leaves its parent. It keeps its own
// clock of whole 1000/60 ms steps while it is on the stage, apart from the application's loop.
class ParticleSystem : public platform::Sprite {
  public:
    static constexpr int FPS = 60;
    static constexpr double MS_PER_FRAME = 1000.0 / FPS;
    static constexpr int MAX_STEPS_PER_FRAME = 10;

    // Builds a system and runs its setup, which can only see the finished object once its
    // constructor has returned.
    template <class System = ParticleSystem, class... Args>
    static std::shared_ptr<System> create(Args&&... args) {
        auto system = std::make_shared<System>(std::forward<Args>(args)...);
        system->setup();
        return system;
    }

    ParticleSystem(double x, double y);

    // A new particle, or nullptr for none. The base gives a white 3-pixel square thrown in a
    // random direction and falling.
    virtual std::shared_ptr<Particle> newParticle();
    void emitParticles();
    // One step: emit while the total allows, then move the particles and drop the dead ones.
    virtual void tick();
    // Where subclasses set their emission counts and pictures.
    virtual void setup() {}
    // Uniform in [-x, x).
    static double variance(double x);
    // Stops every listener of the system, for an owner that discards it before it is done.
    void finalize();

    void enterFrame(platform::Event& event);
    void addedToStage(platform::Event& event);
    void removedFromStage(platform::Event& event);

    bool gettingEnterFrameEvents = false;
    int emitPerFrame = 10;
    int emitted = 0;
    // Negative: without limit.
    int emitTotal = 100;
    // Oldest first; each is also a child of the system.
    std::vector<std::shared_ptr<Particle>> particles;
    // Start of the next step of the system's clock, in milliseconds.
    int prevFrameTime;
    bool done = false;

  protected:
    // A uniform draw in [0, 1).
    static double random();

  private:
    void listenToAddedToStage();

    platform::ListenerId addedListener_ = 0;
    platform::ListenerId removedListener_ = 0;
    platform::ListenerId enterFrameListener_ = 0;
};

}  // namespace velm
