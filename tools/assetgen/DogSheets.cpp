#include "DogFigure.h"
#include "Draw.h"
#include "Picture.h"

namespace assetgen {

namespace {

constexpr double kFootY = 190;  // the floor point, as for the humans

Facing facingOf(int dir) {
    return dir == 0 ? Facing::Back : (dir == 2 ? Facing::Front : Facing::Side);
}

void drawSheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Grid g{108, 216, 0};
    auto cell = [&](int frame, const DogPose& pose, bool mirror) {
        draw::inCell(cr, g.x(frame / 4), g.y(frame % 4), 108, 216, [&](cairo_t* x) {
            cairo_translate(x, 54, kFootY);
            if (mirror) cairo_scale(x, -1, 1);
            drawDog(x, pose);
        });
    };
    for (int orb = 0; orb < 2; ++orb) {
        for (int dir = 0; dir < 4; ++dir) {
            const bool sideways = dir == 1 || dir == 3;
            // Sideways walks use phases 0..2, the others 0..1; spare cells repeat a phase.
            for (int phase = 0; phase < 4; ++phase) {
                DogPose p;
                p.facing = facingOf(dir);
                p.moving = true;
                p.orb = orb == 1;
                p.phase = sideways ? (phase == 3 ? 1 : phase) : phase % 2;
                cell(20 * orb + 4 * dir + phase, p, dir == 3);
            }
            DogPose stand;
            stand.facing = facingOf(dir);
            stand.orb = orb == 1;
            cell((orb == 1 ? 36 : 16) + dir, stand, dir == 3);
        }
    }
}

void drawCredits(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Centred on the dog's middle, which the credits put on their anchor point.
    cairo_translate(cr, 180, 190 + 65 * 3.2);
    cairo_scale(cr, 3.2, 3.2);
    DogPose p;
    drawDog(cr, p);
}

}  // namespace

void addDogPictures(std::vector<Picture>& out) {
    out.push_back({"anim-vuzeve.png", 1080, 864, 108, 216, 0, drawSheet});
    out.push_back({"character-vuzeve.png", 360, 380, 0, 0, 0, drawCredits});
}

}  // namespace assetgen
