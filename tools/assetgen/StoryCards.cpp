#include <algorithm>
#include <array>
#include <cmath>

#include "DogFigure.h"
#include "Draw.h"
#include "HumanFigure.h"
#include "Palette.h"
#include "Picture.h"

namespace assetgen {

namespace {

constexpr int kCardW = 333, kCardH = 400;

using E = Expression;
using Eyes = E::Eyes;
using Brows = E::Brows;
using Mouth = E::Mouth;

// The sixteen expressions of the humans' cards, by frame number 1..16.
const std::array<Expression, 16> kExpressions = {{
    {Eyes::Open, Brows::Normal, Mouth::Smile, 0.35, false, false},    // 1 calm
    {Eyes::Happy, Brows::Normal, Mouth::Smile, 0.5, false, false},    // 2 happy
    {Eyes::Happy, Brows::Raised, Mouth::Grin, 0.6, false, false},     // 3 laughing
    {Eyes::Down, Brows::Sad, Mouth::Frown, 0.2, false, false},        // 4 sad
    {Eyes::Shut, Brows::Sad, Mouth::Wavy, 0.3, true, false},          // 5 crying
    {Eyes::HalfLid, Brows::Angry, Mouth::Frown, 0.2, false, false},   // 6 angry
    {Eyes::Wide, Brows::Raised, Mouth::O, 0.3, false, false},         // 7 surprised
    {Eyes::Open, Brows::Sad, Mouth::Wavy, 0.3, false, true},          // 8 worried
    {Eyes::Up, Brows::OneUp, Mouth::Flat, 0.25, false, false},        // 9 thinking
    {Eyes::Aside, Brows::Sad, Mouth::Wavy, 0.9, false, true},         // 10 embarrassed
    {Eyes::HalfLid, Brows::Normal, Mouth::Flat, 0.2, false, false},   // 11 annoyed
    {Eyes::Wide, Brows::Sad, Mouth::Open, 0.15, false, true},         // 12 scared
    {Eyes::Open, Brows::Angry, Mouth::Smirk, 0.3, false, false},      // 13 determined
    {Eyes::HalfLid, Brows::OneUp, Mouth::Smirk, 0.35, false, false},  // 14 smug
    {Eyes::Shut, Brows::Normal, Mouth::Flat, 0.25, false, false},     // 15 tired
    {Eyes::Happy, Brows::Sad, Mouth::Smile, 0.8, false, false},       // 16 tender
}};

// Cell of each frame number for Virovave's sheet, whose frames 2 and 4 trade cells.
int virovaveCellOf(int frame) {
    return frame == 2 ? 4 : (frame == 4 ? 2 : frame);
}

// Vuzeve's frame numbers map to cells 2, 4, 5, 6, 7, 3, 1, 8.
constexpr int kDogCellOfFrame[8] = {2, 4, 5, 6, 7, 3, 1, 8};
constexpr DogPose::Mood kDogMoods[8] = {
    DogPose::Mood::Plain,    DogPose::Mood::Happy, DogPose::Mood::Sad,     DogPose::Mood::Surprised,
    DogPose::Mood::Thinking, DogPose::Mood::Cross, DogPose::Mood::Excited, DogPose::Mood::Serene};

// A soft light centred on (cx, cy) that has faded out a margin before the card's nearest edges,
// so that no edge of the card shows against the black of the story overlay.
void fittedGlow(cairo_t* cr, double cx, double cy, const Color& colour) {
    constexpr double kMargin = 12;
    const double radiusX = std::min(cx, kCardW - cx) - kMargin;
    const double radiusY = std::min(cy, kCardH - cy) - kMargin;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, radiusY / radiusX);
    draw::radialGlow(cr, 0, 0, radiusX, colour);
    cairo_restore(cr);
}

// A dark card with a soft light of the character's colour behind the portrait.
void cardBackground(cairo_t* cr, const Color& tint) {
    cairo_rectangle(cr, 0, 0, kCardW, kCardH);
    setColor(cr, palette::black);
    cairo_fill(cr);
    fittedGlow(cr, kCardW / 2.0, kCardH / 2.0, tint.withAlpha(0.55));
}

void humanCard(cairo_t* cr, const HumanStyle& style, const Expression& e) {
    cardBackground(cr, style.woman ? palette::blue : palette::brown);
    // Head and shoulders, the face turned to the left.
    constexpr double kScale = 3.1;
    cairo_save(cr);
    cairo_translate(cr, 178, 172 + 122 * kScale);
    cairo_scale(cr, kScale, kScale);
    Pose p;
    p.headTilt = -32;
    p.expression = &e;
    drawHuman(cr, style, p);
    cairo_restore(cr);
}

void dogCard(cairo_t* cr, DogPose::Mood mood) {
    cardBackground(cr, palette::dogGlow.mix(palette::blue, 0.4));
    constexpr double kScale = 3.5;
    constexpr double kFootY = 190 + 80 * kScale;
    // The dog's own faint glow, kept inside the card like the card's light.
    fittedGlow(cr, 166, kFootY - 62 * kScale, palette::dogGlow.withAlpha(0.55));
    cairo_save(cr);
    cairo_translate(cr, 166, kFootY);
    cairo_scale(cr, kScale, kScale);
    DogPose p;
    p.glow = false;
    p.mood = mood;
    drawDog(cr, p);
    cairo_restore(cr);
}

// The portrait's cut at the card's foot fades into the black too, so that the card has no hard
// edge there either and the JPEG's colour bleeds nothing into the top of the card below.
void fadeFoot(cairo_t* cr) {
    constexpr double kFade = 24;
    cairo_rectangle(cr, 0, kCardH - kFade, kCardW, kFade);
    draw::gradientFill(cr, 0, kCardH - kFade, 0, kCardH - 2, palette::black.withAlpha(0),
                       palette::black);
    cairo_new_path(cr);
}

void cell(cairo_t* cr, int number, const draw::PathFn& paint) {
    const int i = number - 1;
    draw::inCell(cr, (i % 4) * kCardW, (i / 4) * kCardH, kCardW, kCardH, [&](cairo_t* x) {
        paint(x);
        fadeFoot(x);
    });
}

void drawHumanCards(Canvas& canvas, bool woman) {
    const HumanStyle style = woman ? HumanStyle::virovave(false) : HumanStyle::vud(false);
    for (int frame = 1; frame <= 16; ++frame) {
        const int c = woman ? virovaveCellOf(frame) : frame;
        cell(canvas.cr(), c, [&](cairo_t* x) {
            humanCard(x, style, kExpressions[static_cast<size_t>(frame - 1)]);
        });
    }
}

void drawDogCards(Canvas& canvas) {
    for (int frame = 1; frame <= 8; ++frame) {
        const auto i = static_cast<size_t>(frame - 1);
        cell(canvas.cr(), kDogCellOfFrame[i], [&](cairo_t* x) { dogCard(x, kDogMoods[i]); });
    }
}

}  // namespace

void addStoryCardPictures(std::vector<Picture>& out) {
    out.push_back({"story/character-storycards-vud.jpg", 1332, 1600, kCardW, kCardH, 0,
                   [](Canvas& c) { drawHumanCards(c, false); }});
    out.push_back({"story/character-storycards-virovave.jpg", 1332, 1600, kCardW, kCardH, 0,
                   [](Canvas& c) { drawHumanCards(c, true); }});
    out.push_back(
        {"story/character-storycards-vuzeve.jpg", 1332, 800, kCardW, kCardH, 0, drawDogCards});
}

}  // namespace assetgen
