/*
 * Draws the title lettering, the two-layer studio logo, two round social buttons and the editor's
 * cross, and registers each as its own picture. The text pieces share letter(), which stacks a
 * shadow, an outline and a gradient face. The two round buttons share socialDisc() as their plate.
 */
#include <cmath>

#include "Draw.h"
#include "Font.h"
#include "Palette.h"
#include "Picture.h"

namespace assetgen {

namespace {

// Lettering with a dark outline, a soft shadow and a gradient face.
void letter(cairo_t* cr, const Font& font, double size, double cx, double baseline,
            const char* text, const Color& top, const Color& bottom, double outline) {
    // The same outline path is rebuilt for each layer, because every stroke or fill below consumes
    // it.
    auto path = [&](cairo_t* c) { font.pathCentred(c, size, cx, baseline, text); };
    // The shadow sits below the text and grows with size. At 104 it is offset 6.24 with blur 10;
    // at 52 it is offset 3.12 with blur 6.
    draw::softShadow(cr, path, 0, size * 0.06, static_cast<int>(size * 0.08) + 2, 0.7);
    path(cr);
    setColor(cr, Color::hex(0x101833));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The face is filled after the outline. A cairo stroke is centred on the path, so the fill
    // covers its inner half and only the outer half shows as the border.
    path(cr);
    // The vertical gradient runs from 0.8 of the size above the baseline down to the baseline, so
    // top is the colour at the letters' upper part.
    draw::gradientFill(cr, 0, baseline - size * 0.8, 0, baseline, top, bottom);
    cairo_new_path(cr);
}

// The game's title: "Wrenfold" over "Sundercove", with a tile of each colour as ornament.
void drawTitle(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Font bold(Font::packagedPath("Komika_Text_Bold.ttf"));
    const Font hand(Font::packagedPath("handsean.ttf"));
    // x = 330 is the middle of the 660-wide picture; the glow and both text lines are centred on
    // it.
    draw::radialGlow(cr, 330, 80, 300, palette::blueLight.withAlpha(0.18));
    letter(cr, bold, 104, 330, 108, "Wrenfold", palette::white, Color::hex(0xbcd8f4), 9);
    letter(cr, hand, 52, 330, 162, "Sundercove", palette::goldLight, palette::gold, 6);
    const Color dots[3] = {palette::brown, palette::blue, palette::white};
    for (int i = 0; i < 3; ++i) {
        // The left group's stars land at x 76, 96 and 116. The right group sits at 544, 564 and
        // 584.
        draw::star(cr, 96 + i * 20 - 20 + (i == 1 ? 0 : 0), 150, 7, 3, 4);
        setColor(cr, dots[i]);
        cairo_fill(cr);
        // No new colour is set here, so each right-hand star reuses the colour set for its
        // left-hand twin.
        draw::star(cr, 544 + i * 20, 150, 7, 3, 4);
        cairo_fill(cr);
    }
}

// The studio logo in two layers that fly apart in depth: a ring of light behind, the name in
// front.
void drawLogoBack(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Both logo layers are 540 x 300 and centred on (270, 150), so they line up when stacked.
    draw::radialGlow(cr, 270, 150, 150, palette::blueLight.withAlpha(0.5));
    draw::ellipse(cr, 270, 150, 112, 112);
    setColor(cr, palette::goldLight.withAlpha(0.9));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A thinner inner ring, 16 pixels inside the gold one.
    draw::ellipse(cr, 270, 150, 96, 96);
    setColor(cr, palette::blueLight.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawLogoFront(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Font bold(Font::packagedPath("Komika_Text_Bold.ttf"));
    letter(cr, bold, 70, 270, 160, "VANTREL", palette::white, palette::blueLight, 7);
    letter(cr, bold, 30, 270, 200, "GAMES", palette::goldLight, palette::gold, 4);
}

// Round social buttons with plain glyphs: a speech bubble and a group of people.
void socialDisc(cairo_t* cr, const Color& c) {
    auto disc = [](cairo_t* x) { draw::ellipse(x, 25, 25, 22, 22); };
    draw::softShadow(cr, disc, 0, 2, 3, 0.6);
    disc(cr);
    // The gradient spans the disc from y 3 to 47 (centre 25, radius 22), lighter at the top and
    // darker at the bottom.
    draw::gradientFill(cr, 0, 3, 0, 47, c.lighter(0.2), c.darker(0.25));
    setColor(cr, palette::white.withAlpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawBubbleButton(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    socialDisc(cr, Color::hex(0x3aa0d8));
    // The rounded body and the triangular tail share one path, so a single fill paints the bubble.
    draw::roundedRect(cr, 12, 14, 26, 17, 6);
    cairo_move_to(cr, 17, 30);
    cairo_line_to(cr, 15, 37);
    cairo_line_to(cr, 23, 30);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void drawPeopleButton(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    socialDisc(cr, Color::hex(0x4a64b0));
    setColor(cr, palette::white);
    for (double x : {18.0, 32.0}) {
        draw::ellipse(cr, x, 19, 4.5, 4.5);
        cairo_fill(cr);
        cairo_move_to(cr, x - 8, 35);
        // Each person is a head disc over a closed arch of shoulders, spaced 14 apart.
        cairo_curve_to(cr, x - 8, 24, x + 8, 24, x + 8, 35);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The editor's eraser: a red cross on a round plate.
void drawCross(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    auto cross = [](cairo_t* c) {
        // The path is cleared first so that nothing left on the context joins the cross when it is
        // stroked.
        cairo_new_path(c);
        cairo_move_to(c, 24, 24);
        cairo_line_to(c, 66, 66);
        cairo_move_to(c, 66, 24);
        cairo_line_to(c, 24, 66);
    };
    auto thick = [&](cairo_t* c, double w) {
        cross(c);
        cairo_set_line_width(c, w);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(c);
    };
    // The shadow copy of the cross is drawn 3 pixels lower on a blurred layer, beneath the two
    // strokes below.
    draw::blurredLayer(cr, 4, 0.6, [&](cairo_t* c) {
        cairo_translate(c, 0, 3);
        setColor(c, palette::black);
        thick(c, 20);
    });
    setColor(cr, Color::hex(0x5a1010));
    thick(cr, 20);
    setColor(cr, Color::hex(0xe8453c));
    // The 14-wide bright stroke over the 20-wide dark one leaves a 3-pixel dark edge on each side.
    // The round caps keep that edge around the ends too.
    thick(cr, 14);
}

}  // namespace

void addTitlePictures(std::vector<Picture>& out) {
    // The cell fields are 0 here, whereas the tile and trophy sheets pass their grid sizes.
    out.push_back({"title.png", 660, 180, 0, 0, 0, drawTitle});
    out.push_back({"vantrellogo_back.png", 540, 300, 0, 0, 0, drawLogoBack});
    out.push_back({"vantrellogo_front.png", 540, 300, 0, 0, 0, drawLogoFront});
    out.push_back({"facebook.png", 50, 50, 0, 0, 0, drawPeopleButton});
    out.push_back({"twitter.png", 50, 50, 0, 0, 0, drawBubbleButton});
    out.push_back({"cross.png", 90, 90, 0, 0, 0, drawCross});
}

}  // namespace assetgen
