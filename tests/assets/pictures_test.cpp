// The packaged pictures: every picture of the manifest is there, loads with the game's picture
// loader and has the size that the code cuts it by; the looks where a fault would show (tile
// kinds, transparent gutters, feet on the foot point, arrow tips) are checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AssetManifest.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"

namespace {

namespace fs = std::filesystem;
using platform::BitmapData;
using platform::BitmapDataPtr;

struct Size {
    int width;
    int height;
    bool atLeast;  // the code only needs this much
};

// Sizes by manifest id: exact where cells or the canvas fix them, "at least" where the code only
// cuts cells from a corner.
const std::map<std::string, Size> SIZES = {
    {"assets/images/achievements.png", {455, 569, true}},
    {"assets/images/anim-vud.png", {868, 864, true}},
    {"assets/images/anim-vud-alt.png", {868, 864, true}},
    {"assets/images/anim-virovave.png", {868, 864, true}},
    {"assets/images/anim-virovave-alt.png", {868, 864, true}},
    {"assets/images/anim-vuzeve.png", {1080, 864, false}},
    {"assets/images/arrows.png", {120, 340, false}},
    {"assets/images/ascendparticle.png", {21, 10, false}},
    {"assets/images/balloon.png", {600, 540, false}},
    {"assets/images/beam.png", {64, 256, false}},
    {"assets/images/beyondparticle.png", {32, 32, false}},
    {"assets/images/black-cloud-bottom.png", {640, 160, false}},
    {"assets/images/black-cloud-cover.png", {1280, 800, false}},
    {"assets/images/black-cloud-head.png", {270, 521, false}},
    {"assets/images/black-cloud-top-cover.png", {1280, 800, false}},
    {"assets/images/button-characters.png", {332, 241, false}},
    {"assets/images/button-home.png", {201, 201, false}},
    {"assets/images/button-play.png", {251, 377, true}},
    {"assets/images/button-reload.png", {171, 171, false}},
    {"assets/images/button-skip.png", {201, 201, false}},
    {"assets/images/button-text-big.png", {250, 58, false}},
    {"assets/images/button-text-small.png", {175, 58, false}},
    {"assets/images/button-undo.png", {201, 201, false}},
    {"assets/images/character-kiss.png", {500, 800, false}},
    {"assets/images/character-virovave.png", {500, 800, false}},
    {"assets/images/character-vud.png", {500, 800, false}},
    {"assets/images/character-vuzeve.png", {360, 380, false}},
    {"assets/images/cross.png", {90, 90, false}},
    {"assets/images/crystal.png", {216, 864, false}},
    {"assets/images/endbeam.png", {320, 48, false}},
    {"assets/images/exitglow.png", {400, 216, false}},
    {"assets/images/facebook.png", {50, 50, false}},
    {"assets/images/frame-game-blue1.jpg", {1280, 800, false}},
    {"assets/images/frame-game-blue2.jpg", {1280, 800, false}},
    {"assets/images/frame-game-blue3.jpg", {1280, 800, false}},
    {"assets/images/frame-game-brown1.jpg", {1280, 800, false}},
    {"assets/images/frame-game-brown2.jpg", {1280, 800, false}},
    {"assets/images/frame-game-brown3.jpg", {1280, 800, false}},
    {"assets/images/loadertiles.png", {183, 49, false}},
    {"assets/images/particle.png", {62, 20, false}},
    {"assets/images/pellet-animation.png", {241, 120, false}},
    {"assets/images/pellet_iso.png", {454, 181, true}},
    {"assets/images/shadow.png", {108, 216, false}},
    {"assets/images/star.png", {300, 150, false}},
    {"assets/images/text-box-big.png", {940, 700, false}},
    {"assets/images/text-box-medium.png", {940, 350, false}},
    {"assets/images/text-box-small.png", {640, 350, false}},
    {"assets/images/tiles.png", {727, 391, true}},
    {"assets/images/title.png", {660, 180, false}},
    {"assets/images/twitter.png", {50, 50, false}},
    {"assets/images/vantrellogo_back.png", {540, 300, false}},
    {"assets/images/vantrellogo_front.png", {540, 300, false}},
    {"assets/images/story/character-storycards-vud.jpg", {1332, 1600, false}},
    {"assets/images/story/character-storycards-virovave.jpg", {1332, 1600, false}},
    {"assets/images/story/character-storycards-vuzeve.jpg", {1332, 800, false}},
};

BitmapDataPtr load(const std::string& id) {
    return BitmapData::loadFile((fs::path(WF_SOURCE_DIR) / id).string());
}

BitmapDataPtr picture(const std::string& name) {
    BitmapDataPtr p = load("assets/images/" + name);
    EXPECT_NE(p, nullptr) << name << ": " << BitmapData::lastError();
    return p;
}

int alphaAt(const BitmapData& b, int x, int y) {
    return int(b.getPixel32(x, y) >> 24);
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mean colour of the opaque pixels of a rectangle.
Rgb meanColour(const BitmapData& b, int x0, int y0, int w, int h) {
    Rgb sum;
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = b.getPixel32(x, y);
            if ((p >> 24) < 200) continue;
            sum.r += (p >> 16) & 0xff;
            sum.g += (p >> 8) & 0xff;
            sum.b += p & 0xff;
            ++n;
        }
    }
    if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

int differingPixels(const BitmapData& b, int ax, int ay, int bx, int by, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (b.getPixel32(ax + x, ay + y) != b.getPixel32(bx + x, by + y)) ++n;
        }
    }
    return n;
}

int opaqueCount(const BitmapData& b, int x0, int y0, int w, int h, int threshold = 128) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x)
            n += alphaAt(b, x, y) >= threshold ? 1 : 0;
    }
    return n;
}

TEST(Pictures, TheSizeTableCoversTheManifest) {
    AssetManifest::initialize();
    std::set<std::string> images;
    for (const std::string& id : platform::Assets::packaged().ids()) {
        if (platform::Assets::packaged().kindOf(id) == platform::AssetKind::IMAGE) {
            images.insert(id);
        }
    }
    std::set<std::string> table;
    for (const auto& [id, size] : SIZES)
        table.insert(id);
    EXPECT_EQ(images.size(), 55u);
    EXPECT_EQ(images, table);
}

TEST(Pictures, EveryPictureLoadsAtTheSizeTheCodeCutsItBy) {
    for (const auto& [id, size] : SIZES) {
        SCOPED_TRACE(id);
        BitmapDataPtr p = load(id);
        ASSERT_NE(p, nullptr) << BitmapData::lastError();
        if (size.atLeast) {
            EXPECT_GE(p->width(), size.width);
            EXPECT_GE(p->height(), size.height);
        } else {
            EXPECT_EQ(p->width(), size.width);
            EXPECT_EQ(p->height(), size.height);
        }
    }
}

TEST(Pictures, FullCanvasBackgroundsAndCardsAreOpaque) {
    for (const auto& [id, size] : SIZES) {
        if (id.substr(id.size() - 4) != ".jpg") continue;
        SCOPED_TRACE(id);
        BitmapDataPtr p = load(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(opaqueCount(*p, 0, 0, p->width(), p->height(), 255), p->width() * p->height());
    }
}

// Sheets cut with a one-pixel gutter must leave the gutter empty, or a neighbour's edge would
// show in the next cell.
TEST(Pictures, GuttersAreTransparent) {
    struct Sheet {
        const char* name;
        int cellW, cellH;
    };
    const Sheet sheets[] = {
        {"tiles.png", 90, 97},
        {"pellet_iso.png", 90, 90},
        {"achievements.png", 113, 113},
        {"button-home.png", 100, 100},
        {"button-skip.png", 100, 100},
        {"button-undo.png", 100, 100},
        {"button-reload.png", 85, 85},
        {"button-play.png", 125, 125},
        {"button-characters.png", 110, 120},
        {"black-cloud-head.png", 270, 260},
        {"particle.png", 20, 20},
        {"ascendparticle.png", 10, 10},
        {"pellet-animation.png", 120, 120},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        BitmapDataPtr p = picture(s.name);
        ASSERT_NE(p, nullptr);
        int opaque = 0;
        for (int x = s.cellW; x < p->width(); x += s.cellW + 1) {
            for (int y = 0; y < p->height(); ++y)
                opaque += alphaAt(*p, x, y) > 0 ? 1 : 0;
        }
        for (int y = s.cellH; y < p->height(); y += s.cellH + 1) {
            for (int x = 0; x < p->width(); ++x)
                opaque += alphaAt(*p, x, y) > 0 ? 1 : 0;
        }
        EXPECT_EQ(opaque, 0);
    }
}

// The strongest alpha along the border of every cell of a sheet cut with a one-pixel gutter: what
// shows there is cut off straight.
void expectClearCellBorders(const char* name, int cellW, int cellH) {
    constexpr int CLEAR = 3;
    BitmapDataPtr p = picture(name);
    ASSERT_NE(p, nullptr) << name;
    for (int top = 0; top + cellH <= p->height(); top += cellH + 1) {
        for (int left = 0; left + cellW <= p->width(); left += cellW + 1) {
            int strongest = 0;
            for (int i = 0; i < cellW; ++i) {
                strongest = std::max({strongest, alphaAt(*p, left + i, top),
                                      alphaAt(*p, left + i, top + cellH - 1)});
            }
            for (int i = 0; i < cellH; ++i) {
                strongest = std::max({strongest, alphaAt(*p, left, top + i),
                                      alphaAt(*p, left + cellW - 1, top + i)});
            }
            EXPECT_LE(strongest, CLEAR) << name << ", the cell at " << left << "," << top;
        }
    }
}

// Round buttons glow when the mouse is over them. A glow still visible at its cell's edge would be
// cut off there and show as a square around the button, so each cell's border stays clear.
TEST(Pictures, RoundButtonGlowsFadeOutInsideTheirCells) {
    const std::pair<const char*, int> sheets[] = {{"button-home.png", 100},
                                                  {"button-skip.png", 100},
                                                  {"button-undo.png", 100},
                                                  {"button-reload.png", 85},
                                                  {"button-play.png", 125}};
    for (const auto& [name, cell] : sheets)
        expectClearCellBorders(name, cell, cell);
}

// The black cloud's head glows and the trophy plaques cast shadows; both fade out inside their
// cells, or the head would show straight edges over the board and a plaque a cut shadow.
TEST(Pictures, HeadGlowAndPlaqueShadowsFadeOutInsideTheirCells) {
    expectClearCellBorders("black-cloud-head.png", 270, 260);
    expectClearCellBorders("achievements.png", 113, 113);
}

// The tile kinds must read at a glance: blue, brown, gray and both, each with a distinct
// cracked look and a breaking look that falls apart.
TEST(Pictures, TileKindsLookDifferent) {
    BitmapDataPtr t = picture("tiles.png");
    ASSERT_NE(t, nullptr);
    auto cellMean = [&](int c, int r, int x, int y, int w, int h) {
        return meanColour(*t, 91 * c + x, 98 * r + y, w, h);
    };
    const Rgb blue = cellMean(0, 0, 20, 20, 50, 50);
    const Rgb brown = cellMean(1, 0, 20, 20, 50, 50);
    const Rgb gray = cellMean(3, 0, 20, 20, 50, 50);
    EXPECT_GT(blue.b, blue.r + 60);
    EXPECT_GT(brown.r, brown.b + 60);
    EXPECT_LT(std::abs(gray.r - gray.b), 25);
    // Both colours: brown in the upper left, blue in the lower right.
    const Rgb upperLeft = cellMean(2, 0, 12, 12, 20, 20);
    const Rgb lowerRight = cellMean(2, 0, 58, 58, 20, 20);
    EXPECT_GT(upperLeft.r, upperLeft.b + 40);
    EXPECT_GT(lowerRight.b, lowerRight.r + 40);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GT(differingPixels(*t, 91 * c, 0, 91 * c, 98, 90, 97), 500);  // cracked
        // The breaking look has gaps where the whole tile had none.
        const int whole = opaqueCount(*t, 91 * c + 5, 5, 80, 80);
        const int broken = opaqueCount(*t, 91 * c + 5, 98 * 3 + 5, 80, 80);
        EXPECT_EQ(whole, 80 * 80);
        EXPECT_LT(broken, whole * 95 / 100);
    }
    // Exits glow in their owner's colour: Virovave's blue, Vud's warm.
    const Rgb blueExit = cellMean(5, 2, 10, 10, 70, 70);
    const Rgb vudExit = cellMean(6, 2, 10, 10, 70, 70);
    EXPECT_GT(blueExit.b, blueExit.r);
    EXPECT_GT(vudExit.r, vudExit.b);
    // The empty cell stays empty.
    EXPECT_EQ(opaqueCount(*t, 91 * 7, 98 * 3, 90, 97, 1), 0);
}

// The outlines in a tile cell: how sharply the luminance changes at each pixel, so that the
// exits' smooth glow drops out. Exits are overlays, seen over the gray base (3, 1) as the board
// draws them.
std::vector<double> outlinesOf(const BitmapData& b, int c, int r) {
    const auto lum = [](uint32_t p) {
        return 0.3 * ((p >> 16) & 0xff) + 0.59 * ((p >> 8) & 0xff) + 0.11 * (p & 0xff);
    };
    const auto luminance = [&](int x, int y) {
        const uint32_t p = b.getPixel32(91 * c + x, 98 * r + y);
        const double alpha = (p >> 24) / 255.0;
        const double base = r == 2 ? lum(b.getPixel32(91 * 3 + x, 98 + y)) : 0.0;
        return alpha * lum(p) + (1 - alpha) * base;
    };
    std::vector<double> edges(90 * 90, 0.0);
    for (int y = 1; y < 89; ++y) {
        for (int x = 1; x < 89; ++x) {
            edges[y * 90 + x] = std::hypot(luminance(x + 1, y) - luminance(x - 1, y),
                                           luminance(x, y + 1) - luminance(x, y - 1));
        }
    }
    return edges;
}

// The correlation of two equally long series: 1 when one is the other scaled.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = double(a.size());
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sa += a[i];
        sb += b[i];
        saa += a[i] * a[i];
        sbb += b[i] * b[i];
        sab += a[i] * b[i];
    }
    const double spread = std::sqrt(std::max((saa - sa * sa / n) * (sbb - sb * sb / n), 1e-9));
    return (sab - sa * sb / n) / spread;
}

// How alike two marks' shapes are, whatever their colours and the pads around them: the best
// correlation of their outlines in the disc in the middle (within an exit's inner ring), the
// second drawn up to a fifth larger or smaller and moved up to 4 pixels; 1 for the same shape.
double likeness(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<std::pair<int, int>> disc;
    for (int y = 28; y <= 62; ++y) {
        for (int x = 28; x <= 62; ++x) {
            if ((x - 45) * (x - 45) + (y - 45) * (y - 45) <= 17 * 17) disc.emplace_back(x, y);
        }
    }
    std::vector<double> va, vb(disc.size());
    for (const auto& [x, y] : disc)
        va.push_back(a[y * 90 + x]);
    double best = -1;
    for (double scale : {0.8, 0.87, 0.93, 1.0, 1.07, 1.15, 1.25}) {
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                for (std::size_t i = 0; i < disc.size(); ++i) {
                    const auto [x, y] = disc[i];
                    const int bx = int(std::lround(45 + (x - 45) * scale)) + dx;
                    const int by = int(std::lround(45 + (y - 45) * scale)) + dy;
                    vb[i] = b[by * 90 + bx];
                }
                best = std::max(best, correlation(va, vb));
            }
        }
    }
    return best;
}

// Each exit says whose it is and the one-character square says what it does: no two marks
// share a shape.
TEST(Pictures, TileMarksCannotBeMistakenForEachOther) {
    BitmapDataPtr t = picture("tiles.png");
    ASSERT_NE(t, nullptr);
    const std::pair<const char*, std::pair<int, int>> marks[] = {
        {"one-character square", {4, 0}}, {"Vuzeve's exit", {4, 2}}, {"Virovave's exit", {5, 2}},
        {"Vud's exit", {6, 2}},           {"anyone's exit", {7, 2}},
    };
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        for (std::size_t j = i + 1; j < std::size(marks); ++j) {
            const auto [ac, ar] = marks[i].second;
            const auto [bc, br] = marks[j].second;
            EXPECT_LT(likeness(outlinesOf(*t, ac, ar), outlinesOf(*t, bc, br)), 0.5)
                << marks[i].first << " and " << marks[j].first;
        }
    }
}

// The humans' story cards turn the face to the left: both cheeks still blush, inside the face's
// outline (the near one was hidden under Virovave's hair and stuck out past Vud's face).
TEST(Pictures, StoryCardsBlushBothCheeksInsideTheFace) {
    // The embarrassed card (1, 2), blushing most; regions of 12 x 6 around each cheek and just
    // outside the face on the left.
    constexpr int kCellX = 333, kCellY = 800;
    const auto redness = [](const Rgb& c) { return c.r - c.g; };
    for (const char* name :
         {"story/character-storycards-vud.jpg", "story/character-storycards-virovave.jpg"}) {
        SCOPED_TRACE(name);
        BitmapDataPtr p = picture(name);
        ASSERT_NE(p, nullptr);
        const Rgb nearCheek = meanColour(*p, kCellX + 105, kCellY + 209, 12, 6);
        const Rgb farCheek = meanColour(*p, kCellX + 201, kCellY + 209, 12, 6);
        const Rgb pastTheFace = meanColour(*p, kCellX + 76, kCellY + 209, 10, 6);
        EXPECT_GT(redness(nearCheek), 70) << nearCheek.r << " " << nearCheek.g;
        EXPECT_GT(redness(farCheek), 70) << farCheek.r << " " << farCheek.g;
        EXPECT_LT(redness(pastTheFace), 30) << pastTheFace.r << " " << pastTheFace.g;
    }
}

// A story card stands on the black of the story overlay: its light and the portrait's cut fade
// out before the card's edges, so that no edge shows. The ring of each card's outermost pixels is
// black but for the JPEG's noise.
TEST(Pictures, StoryCardsFadeToBlackBeforeTheirEdges) {
    constexpr int kCardW = 333, kCardH = 400, kMostNoise = 8;
    const auto brightest = [](uint32_t p) {
        return std::max({(p >> 16) & 0xffu, (p >> 8) & 0xffu, p & 0xffu});
    };
    const std::pair<const char*, int> sheets[] = {{"story/character-storycards-vud.jpg", 16},
                                                  {"story/character-storycards-virovave.jpg", 16},
                                                  {"story/character-storycards-vuzeve.jpg", 8}};
    for (const auto& [name, cards] : sheets) {
        BitmapDataPtr p = picture(name);
        ASSERT_NE(p, nullptr);
        for (int card = 0; card < cards; ++card) {
            const int x0 = (card % 4) * kCardW, y0 = (card / 4) * kCardH;
            unsigned most = 0;
            const auto see = [&](int x, int y) {
                most = std::max(most, brightest(p->getPixel32(x0 + x, y0 + y)));
            };
            for (int x = 0; x < kCardW; ++x) {
                see(x, 0);
                see(x, kCardH - 1);
            }
            for (int y = 0; y < kCardH; ++y) {
                see(0, y);
                see(kCardW - 1, y);
            }
            EXPECT_LE(most, kMostNoise) << name << " card " << card;
        }
    }
}

// The sprite sits with its cell's bottom centre on the foot point, so a figure's lowest solid
// pixels must lie just above the bottom, around the middle column.
TEST(Pictures, CharacterFeetStandOnTheCellsBottomCentre) {
    struct Sheet {
        const char* name;
        int frames;
        int lowestMin, lowestMax;  // band of the lowest solid row
    };
    const Sheet sheets[] = {
        {"anim-vud.png", 24, 180, 210},      {"anim-vud-alt.png", 24, 180, 210},
        {"anim-virovave.png", 24, 180, 210}, {"anim-virovave-alt.png", 24, 180, 210},
        {"anim-vuzeve.png", 40, 150, 200},   {"crystal.png", 8, 190, 214},
    };
    for (const Sheet& s : sheets) {
        BitmapDataPtr p = picture(s.name);
        ASSERT_NE(p, nullptr);
        for (int f = 0; f < s.frames; ++f) {
            SCOPED_TRACE(std::string(s.name) + " frame " + std::to_string(f));
            const int x0 = 108 * (f / 4), y0 = 216 * (f % 4);
            int lowest = -1;
            for (int y = 215; y >= 0 && lowest < 0; --y) {
                if (opaqueCount(*p, x0, y0 + y, 108, 1) > 0) lowest = y;
            }
            EXPECT_GE(lowest, s.lowestMin);
            EXPECT_LE(lowest, s.lowestMax);
            // The solid pixels of the bottom 40 rows are centred on the middle column.
            double sum = 0;
            int n = 0;
            for (int y = lowest - 40; y <= lowest; ++y) {
                for (int x = 0; x < 108; ++x) {
                    if (alphaAt(*p, x0 + x, y0 + y) >= 128) {
                        sum += x;
                        ++n;
                    }
                }
            }
            ASSERT_GT(n, 0);
            EXPECT_NEAR(sum / n, 54, 16);
        }
    }
}

// The three wide ascent frames (217 x 216 from x 651) hold a figure centred in them.
TEST(Pictures, AscentFramesAreCentredInTheirWideCells) {
    for (const char* name :
         {"anim-vud.png", "anim-virovave.png", "anim-vud-alt.png", "anim-virovave-alt.png"}) {
        BitmapDataPtr p = picture(name);
        ASSERT_NE(p, nullptr);
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(std::string(name) + " ascent " + std::to_string(r));
            double sum = 0;
            int n = 0;
            for (int y = 216 * r; y < 216 * r + 216; ++y) {
                for (int x = 651; x < 868; ++x) {
                    if (alphaAt(*p, x, y) >= 250) {
                        sum += x - 651;
                        ++n;
                    }
                }
            }
            ASSERT_GT(n, 1000);
            EXPECT_NEAR(sum / n, 108.5, 20);
        }
    }
}

// The editor's block icons copy the cells (0, 0) and (1, 0) from y 83 down: the blocks must lie
// within that part, and (1, 0) must be the block with a light bomb like frame 1.
TEST(Pictures, CrystalBlocksFitTheEditorsIcons) {
    BitmapDataPtr p = picture("crystal.png");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(opaqueCount(*p, 0, 0, 216, 83, 1), 0);
    EXPECT_EQ(differingPixels(*p, 108, 0, 0, 216, 108, 216), 0);
    EXPECT_GT(differingPixels(*p, 0, 0, 0, 216, 108, 216), 1000);
}

// Tooltip arrows end exactly on their tips, pointing along +x (and +y for the diagonals).
TEST(Pictures, ArrowsEndOnTheirTips) {
    BitmapDataPtr p = picture("arrows.png");
    ASSERT_NE(p, nullptr);
    struct Tip {
        int x, y, dx, dy;
    };
    const Tip tips[4] = {{114, 83, 1, 1}, {114, 49, 1, 0}, {83, 49, 1, 0}, {83, 74, 1, 1}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Tip& t = tips[row];
        const int y0 = 85 * row;
        // Solid just behind the tip, nothing solid a few pixels beyond it.
        EXPECT_GE(alphaAt(*p, t.x - 3 * t.dx, y0 + t.y - 3 * t.dy), 200);
        EXPECT_LT(alphaAt(*p, std::min(t.x + 3, 119), y0 + std::min(t.y + 3 * t.dy, 84)), 128);
    }
}

// The unlit star is a faint outline; the lit one a solid golden star.
TEST(Pictures, LitStarOutshinesTheUnlitOne) {
    BitmapDataPtr p = picture("star.png");
    ASSERT_NE(p, nullptr);
    const Rgb lit = meanColour(*p, 40, 40, 70, 70);
    EXPECT_GT(lit.r, lit.b + 60);
    EXPECT_GT(opaqueCount(*p, 0, 0, 150, 150, 200), 2 * opaqueCount(*p, 150, 0, 150, 150, 200));
}

// The covers of the black cloud lie over the board; the board itself must stay clear, to the
// outer sides and corners of its edge squares (x 327-1227, y 120-757).
TEST(Pictures, CloudCoversLeaveTheBoardClear) {
    for (const char* name : {"black-cloud-cover.png", "black-cloud-top-cover.png"}) {
        SCOPED_TRACE(name);
        BitmapDataPtr p = picture(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(opaqueCount(*p, 327, 120, 900, 637, 1), 0);
        EXPECT_GT(opaqueCount(*p, 0, 0, 300, 800), 10000);
    }
}

// The black cloud's body is drawn as its head is, in billows lit on top and shaded underneath:
// its solid pixels span a range of shades, where a flat blob has one.
TEST(Pictures, CloudBodiesAreShadedLikeTheHead) {
    for (const char* name :
         {"black-cloud-cover.png", "black-cloud-top-cover.png", "black-cloud-bottom.png"}) {
        SCOPED_TRACE(name);
        BitmapDataPtr p = picture(name);
        ASSERT_NE(p, nullptr);
        std::vector<int> shades;
        for (int y = 0; y < p->height(); ++y) {
            for (int x = 0; x < p->width(); ++x) {
                const uint32_t c = p->getPixel32(x, y);
                if ((c >> 24) < 200) continue;
                shades.push_back(int(((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff)) / 3);
            }
        }
        ASSERT_GT(shades.size(), 1000u);
        std::sort(shades.begin(), shades.end());
        const int dark = shades[shades.size() / 20], light = shades[shades.size() * 19 / 20];
        EXPECT_GE(light - dark, 25) << dark << " to " << light;
    }
}

// The board lies on the middle of every background: across any band of rows inside its soft
// edge, no ray, cloud
// edge or darker patch may stand out, though the sky may darken from top to bottom.
TEST(Pictures, BackgroundsKeepTheBoardCalm) {
    constexpr int kBlock = 40, kLeft = 407, kTop = 180, kRight = 1147, kBottom = 697;
    for (const char* colour : {"blue", "brown"}) {
        for (int look = 1; look <= 3; ++look) {
            const std::string name =
                "frame-game-" + std::string(colour) + std::to_string(look) + ".jpg";
            SCOPED_TRACE(name);
            BitmapDataPtr p = picture(name);
            ASSERT_NE(p, nullptr);
            double worst = 0;
            for (int y = kTop; y + kBlock <= kBottom; y += kBlock) {
                double lo = 255, hi = 0;
                for (int x = kLeft; x + kBlock <= kRight; x += kBlock) {
                    const Rgb c = meanColour(*p, x, y, kBlock, kBlock);
                    const double v = (c.r + c.g + c.b) / 3;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                worst = std::max(worst, hi - lo);
            }
            EXPECT_LT(worst, 8.0);
        }
    }
}

}  // namespace
