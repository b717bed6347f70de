/*
 * Drives a particle effect on its own clock. While the system is on the stage, each ENTER_FRAME
 * turns the milliseconds since prevFrameTime into whole steps and runs tick() for each one, at
 * most MAX_STEPS_PER_FRAME per frame. A tick emits while the total allows, updates each particle
 * and compacts away the dead ones. A tick in which none survives sets done, and the next frame
 * removes the system from its parent. Arriving on the stage starts the frame listener; leaving it
 * stops the listener and waits for the next arrival.
 */
#include "framework/ParticleSystem.h"

#include <algorithm>
#include <random>

#include "framework/ParticleDefault.h"
#include "platform/Clock.h"

namespace velm {

ParticleSystem::ParticleSystem(double x, double y) : prevFrameTime(platform::getTimer()) {
    setX(x);
    setY(y);
    listenToAddedToStage();
    setMouseEnabled(false);
    setMouseChildren(false);
}

double ParticleSystem::random() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

double ParticleSystem::variance(double x) {
    // Example: x = 2 and a draw of 0.25 give 2 * 0.25 * 2 - 2 = -1.
    return 2 * random() * x - x;
}

std::shared_ptr<Particle> ParticleSystem::newParticle() {
    auto p = std::make_shared<ParticleDefault>(-1, 3);
    p->vx = 10 * random() - 5;
    p->vy = 10 * random() - 5;
    p->ay = 0.6;
    return p;
}

void ParticleSystem::emitParticles() {
    for (int i = 0; i < emitPerFrame; ++i) {
        auto p = newParticle();
        if (!p) continue;
        particles.push_back(p);
        addChild(std::move(p));
        ++emitted;
        // The total is checked after each particle, so a batch stops short once emitTotal is
        // reached. For example, 100 at 10 per frame fills in exactly 10 ticks.
        if (emitTotal >= 0 && emitted >= emitTotal) return;
    }
}

void ParticleSystem::tick() {
    if (emitTotal < 0 || emitted < emitTotal) emitParticles();
    // A tick with no particles at all also sets done.
    if (done) return;
    done = true;
    const std::size_t count = particles.size();
    std::size_t removed = 0;
    // In one pass, survivors are moved down over the removed particles, keeping their order. For
    // example, with [a, dead, c], c moves to index 1 and the list is cut to two.
    for (std::size_t i = 0; i < count; ++i) {
        if (particles[i]->update()) {
            done = false;
            if (removed > 0) particles[i - removed] = std::move(particles[i]);
        } else {
            removeChild(particles[i].get());
            ++removed;
        }
    }
    if (removed > 0) particles.resize(particles.size() - removed);
}

void ParticleSystem::enterFrame(platform::Event&) {
    if (done) {
        // Being removed may release the last reference to this system: touch nothing after.
        if (auto* owner = parent()) owner->removeChild(this);
        return;
    }
    const int elapsed = platform::getTimer() - prevFrameTime;
    // Only whole steps are consumed. For example, 40 ms elapsed gives 2 steps; prevFrameTime
    // advances by 33, leaving 7 ms for the next frame.
    const int steps = static_cast<int>(elapsed / MS_PER_FRAME);
    prevFrameTime += static_cast<int>(steps * MS_PER_FRAME);
    // Steps beyond MAX_STEPS_PER_FRAME are dropped, not carried over, because prevFrameTime has
    // already moved past them.
    for (int i = std::min(steps, MAX_STEPS_PER_FRAME); i > 0; --i)
        tick();
}

void ParticleSystem::listenToAddedToStage() {
    addedListener_ = addEventListener(platform::Event::ADDED_TO_STAGE,
                                      [this](platform::Event& e) { addedToStage(e); });
}

void ParticleSystem::addedToStage(platform::Event&) {
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
    removedListener_ = addEventListener(platform::Event::REMOVED_FROM_STAGE,
                                        [this](platform::Event& e) { removedFromStage(e); });
    // The flag stops a second frame listener from being added.
    if (!gettingEnterFrameEvents) {
        enterFrameListener_ = addEventListener(platform::Event::ENTER_FRAME,
                                               [this](platform::Event& e) { enterFrame(e); });
    }
    gettingEnterFrameEvents = true;
}

void ParticleSystem::removedFromStage(platform::Event&) {
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, removedListener_);
    // Re-arms the arrival listener. prevFrameTime is not reset, so time spent off the stage counts
    // on return, up to MAX_STEPS_PER_FRAME steps.
    listenToAddedToStage();
    if (gettingEnterFrameEvents) {
        removeEventListener(platform::Event::ENTER_FRAME, enterFrameListener_);
        gettingEnterFrameEvents = false;
    }
}

void ParticleSystem::finalize() {
    if (gettingEnterFrameEvents) {
        removeEventListener(platform::Event::ENTER_FRAME, enterFrameListener_);
        gettingEnterFrameEvents = false;
    }
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, removedListener_);
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
}

}  // namespace velm
