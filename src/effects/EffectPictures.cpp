/*
 * Cuts the effects' small pictures from their sheets and keeps each cut in a function-local
 * static. A cut is reused while the assets hand back the same shared picture, and it is redone
 * when they hand back a different one. A sheet passed to debris by the caller is cut on every call
 * and never cached.
 */
#include "effects/EffectPictures.h"

#include "framework/SpriteSheet.h"
#include "framework/Velm.h"

namespace {

// Cells cut from one sheet picture, kept while that picture is the one the assets hand out.
struct CutCells {
    // Compared by pointer identity to decide whether the cached cells still belong to the current
    // picture.
    platform::BitmapDataPtr source;
    std::vector<platform::BitmapDataPtr> cells;
};

// Index 2 stays null, so a lookup by square colour for that slot yields no piece.
std::vector<platform::BitmapDataPtr> cutDebris(const platform::BitmapDataPtr& sheet) {
    const velm::SpriteSheet cells = velm::SpriteSheet::newFromImage(sheet, 20, 20, 1);
    return {cells.tile(1, 0), cells.tile(0, 0), nullptr, cells.tile(2, 0)};
}

}  // namespace

const std::vector<platform::BitmapDataPtr>& EffectPictures::lightMotes() {
    static CutCells cut;
    platform::BitmapDataPtr source = velm::Velm::getImage("ascendparticle.png");
    // Cuts on the first call, and again whenever getImage returns a picture other than the cached
    // one.
    if (cut.cells.empty() || source != cut.source) {
        const velm::SpriteSheet cells = velm::SpriteSheet::newFromImage(source, 10, 10, 1);
        cut.cells = {cells.tile(1, 0), cells.tile(0, 0)};
        cut.source = std::move(source);
    }
    return cut.cells;
}

std::vector<platform::BitmapDataPtr> EffectPictures::debris(const platform::BitmapDataPtr& sheet) {
    // A caller's sheet bypasses the cache, so each call cuts fresh cells.
    if (sheet) return cutDebris(sheet);
    static CutCells cut;
    platform::BitmapDataPtr source = velm::Velm::getImage("particle.png");
    if (cut.cells.empty() || source != cut.source) {
        cut.cells = cutDebris(source);
        cut.source = std::move(source);
    }
    return cut.cells;
}

const platform::BitmapDataPtr& EffectPictures::smallCloud() {
    static CutCells cut;
    platform::BitmapDataPtr source = velm::Velm::getImage("tiles.png");
    if (cut.cells.empty() || source != cut.source) {
        cut.cells = {velm::SpriteSheet::newFromImage(source, 90, 97, 1).tile(3, 2)};
        cut.source = std::move(source);
    }
    // The reference stays valid until a later call cuts the cells again.
    return cut.cells[0];
}

std::shared_ptr<velm::ParticleDefault> EffectPictures::newLightMote(double draw) {
    // A draw of 0.3 picks the first picture and a draw of 0.7 the second.
    auto mote = std::make_shared<velm::ParticleDefault>(0, lightMotes()[draw < 0.5 ? 0 : 1]);
    mote->lifetime = 300;
    return mote;
}
