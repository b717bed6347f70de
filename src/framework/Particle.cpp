/*
 * A particle shows either a shared square from ParticleCache or a picture of its own. The cache
 * makes each size and colour once and keeps it in a static table for the rest of the run.
 */
#include "framework/Particle.h"

#include <cstdint>

namespace velm {

Particle::Particle(int particleColor, int size) : color(particleColor) {
    initBitmap(size);
}

Particle::Particle(int particleColor, platform::BitmapDataPtr picture) : color(particleColor) {
    setBitmapData(std::move(picture));
}

void Particle::initBitmap(int size) {
    setBitmapData(ParticleCache::getBasicParticle(size, color));
}

std::unordered_map<std::string, platform::BitmapDataPtr>& ParticleCache::particles() {
    static std::unordered_map<std::string, platform::BitmapDataPtr> table;
    return table;
}

const platform::BitmapDataPtr& ParticleCache::getBasicParticle(int size, int color) {
    // Size and colour both go into the key; for example, size 3 and colour -1 give "p3_-1".
    const std::string key = "p" + std::to_string(size) + "_" + std::to_string(color);
    auto& table = particles();
    auto it = table.find(key);
    if (it == table.end()) {
        auto square =
            std::make_shared<platform::BitmapData>(size, size, false, static_cast<uint32_t>(color));
        it = table.emplace(key, std::move(square)).first;
    }
    // Returned by reference into the table: references to unordered_map elements stay valid across
    // later insertions.
    return it->second;
}

}  // namespace velm
