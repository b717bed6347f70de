#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "platform/Headless.h"
#include "platform/Sprite.h"
#include "widgets/AllStarsMeter.h"
#include "widgets/ButtonInGame.h"
#include "widgets/ButtonText.h"
#include "widgets/DialogManager.h"
#include "widgets/StarsMeter.h"
#include "widgets/SwitchButton.h"
#include "widgets/TrophyIcon.h"
#include "widgets/TrophyPopupManager.h"

namespace widgets_test {
namespace {

constexpr uint32_t BACKDROP = 0xff404040;

// Every widget drawn in its states on a plain backdrop, as a player sees them, and compared
// with the pictures they are made of at chosen pixels. The frames are written next to the
// build for a look by eye.
class Gallery : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        backdrop = std::make_shared<platform::Sprite>();
        backdrop->graphics().beginFill(BACKDROP & 0xffffff);
        backdrop->graphics().drawRect(0, 0, 1280, 800);
        backdrop->graphics().endFill();
        harness().root().addChild(backdrop);
    }
    void TearDown() override {
        TrophyPopupManager& popups = *TrophyPopupManager::getInstance();
        while (!popups.trophyPopups.empty())
            popups.removePopup(popups.trophyPopups.front().get());
        DialogManager::getInstance()->dismissDialog();
        WidgetTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> widget, double x, double y) {
        widget->setX(x);
        widget->setY(y);
        backdrop->addChild(widget);
        return widget;
    }

    // The colour drawn at a canvas pixel, and whether it matches an expected one within a few
    // steps per channel (smoothing and blending round).
    static uint32_t at(int x, int y) { return harness().pixel(x, y); }
    static bool near(uint32_t a, uint32_t b, int tolerance = 6) {
        return std::abs(red(a) - red(b)) <= tolerance &&
               std::abs(green(a) - green(b)) <= tolerance &&
               std::abs(blue(a) - blue(b)) <= tolerance;
    }
    // A picture pixel of the given opacity laid over the backdrop.
    static uint32_t over(uint32_t argb, double alpha, uint32_t below = BACKDROP) {
        const double a = alpha * ((argb >> 24) & 0xff) / 255.0;
        auto mix = [a](int top, int bottom) {
            return static_cast<uint32_t>(top * a + bottom * (1 - a) + 0.5);
        };
        return 0xff000000 | mix(red(argb), red(below)) << 16 | mix(green(argb), green(below)) << 8 |
               mix(blue(argb), blue(below));
    }
    // Points of a picture on a grid whose 5 x 5 neighbourhood is opaque and nearly even, so that
    // a smoothed or stretched drawing shows that colour there.
    static std::vector<std::array<int, 2>> solidPoints(const platform::BitmapData& picture,
                                                       int step) {
        std::vector<std::array<int, 2>> points;
        for (int y = 2; y < picture.height() - 2; y += step) {
            for (int x = 2; x < picture.width() - 2; x += step) {
                const uint32_t centre = picture.getPixel32(x, y);
                bool even = (centre >> 24) == 0xff;
                for (int dy = -2; dy <= 2 && even; ++dy) {
                    for (int dx = -2; dx <= 2 && even; ++dx) {
                        const uint32_t next = picture.getPixel32(x + dx, y + dy);
                        even = (next >> 24) == 0xff && near(next, centre, 2);
                    }
                }
                if (even) points.push_back({x, y});
            }
        }
        return points;
    }
    // Pixels in a canvas rectangle within a few steps of the colour.
    static int countNear(int x0, int y0, int w, int h, uint32_t colour, int tolerance = 24) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x)
                n += near(at(x, y), colour, tolerance);
        }
        return n;
    }

    std::shared_ptr<platform::Sprite> backdrop;
};

TEST_F(Gallery, ButtonsMetersSwitchAndPopup) {
    // Image buttons in their four states, along the top.
    const char* file = "button-undo.png";
    velm::SpriteSheet sheet(file, 100, 100, 1);
    const int states[] = {ButtonInGame::STATE_NORMAL, ButtonInGame::STATE_HIGHLIGHT,
                          ButtonInGame::STATE_PRESSED, ButtonInGame::STATE_DISABLED};
    // Sheet cell shown by each state: top for normal and disabled, bottom otherwise.
    const int cellRow[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i)
        place(std::make_shared<ButtonInGame>(file, 0, 0, nullptr), 20 + 130 * i, 20)
            ->setState(states[i]);

    // Text buttons: small and big pictures in their colours, and a bare disabled label.
    auto ok = place(std::make_shared<ButtonText>("OK", 0, 0, true, 0xFF3030, 0xFFFF00), 0, 0);
    ok->setPos(40, 170);
    auto share =
        place(std::make_shared<ButtonText>("Share puzzle", 0, 0, true, 0xFF3030, 0xFFFF00), 0, 0);
    share->setPos(260, 170);
    share->setState(ButtonText::STATE_HIGHLIGHT);
    auto bare = place(std::make_shared<ButtonText>("Help", 0, 0, false), 0, 0);
    bare->setPos(560, 170);
    bare->setEnabled(false);

    // The switch with Virovave selected, the level's stars, the total and a trophy.
    auto characters = place(std::make_shared<SwitchButton>(std::vector<int>{0, 1, 2}), 250, 380);
    characters->selected(1);
    auto meter = place(std::make_shared<StarsMeter>(), 0, 0);
    meter->setStatus(1);
    meter->setTentativeStatus(2);
    auto total = place(std::make_shared<AllStarsMeter>(60), 500, 0);
    const nlohmann::json trophy = {
        {"name", "Good boy"}, {"desc", "Pass an orb."}, {"tile", {1, 2}}};
    TrophyPopupManager::getInstance()->showTrophy(trophy);
    run(1000);
    harness().render();
    ASSERT_TRUE(harness().savePng(std::string(WF_BINARY_DIR) + "/widgets_gallery.png"));

    for (int i = 0; i < 4; ++i) {
        const platform::BitmapDataPtr cell = sheet.tile(0, cellRow[i]);
        const auto points = solidPoints(*cell, 7);
        ASSERT_GT(points.size(), 20u) << i;
        const int dy = states[i] == ButtonInGame::STATE_PRESSED ? 6 : 0;
        int matching = 0;
        for (const auto [px, py] : points)
            matching += near(at(20 + 130 * i + px, 20 + py + dy), cell->getPixel32(px, py));
        EXPECT_EQ(matching, static_cast<int>(points.size())) << "image button state " << i;
    }
    // The normal and the highlighted look differ somewhere.
    EXPECT_NE(sheet.tile(0, 0)->getPixel32(50, 50), sheet.tile(0, 1)->getPixel32(50, 50));

    // Label colours: red when normal, yellow when highlighted, gray when disabled.
    struct Label {
        const char* name;
        const ButtonText& button;
        uint32_t shown;
        uint32_t notShown;
    };
    const Label labels[] = {{"OK", *ok, 0xffff3030, 0xffffff00},
                            {"Share puzzle", *share, 0xffffff00, 0xffff3030},
                            {"Help", *bare, 0xff888888, 0xffdddddd}};
    for (const Label& label : labels) {
        const int x = static_cast<int>(label.button.x());
        const int y = static_cast<int>(label.button.y());
        const int w = static_cast<int>(label.button.tf->boxWidth());
        const int h = static_cast<int>(label.button.tf->boxHeight());
        EXPECT_GT(countNear(x, y, w, h, label.shown, 8), 20) << label.name;
        EXPECT_EQ(countNear(x, y, w, h, label.notShown, 12), 0) << label.name;
    }
    // The bare gray label's brightest pixels are its own colour, not a lighter gray blended down.
    uint32_t brightest = 0;
    for (int y = 170; y < 170 + static_cast<int>(bare->tf->boxHeight()); ++y) {
        for (int x = 560; x < 560 + static_cast<int>(bare->tf->boxWidth()); ++x) {
            if (red(at(x, y)) > red(brightest)) brightest = at(x, y);
        }
    }
    EXPECT_TRUE(near(brightest, 0xff888888, 4)) << std::hex << brightest;
    // The small background picture behind "OK", stretched to 175 pixels, shows at its left end.
    const platform::BitmapData& small = *ok->button[0]->bitmapData();
    const auto smallPoints = solidPoints(small, 3);
    ASSERT_FALSE(smallPoints.empty());
    const auto [sx, sy] = smallPoints.front();
    EXPECT_TRUE(near(at(40 - 10 + sx, 170 - 5 + sy), small.getPixel32(sx, sy), 12));

    // The switch: Virovave's icon whole, Vud's and Vuzeve's faded to 0.7 and shrunk; the glow
    // lights the backdrop just beside Virovave's icon only.
    velm::SpriteSheet icons("button-characters.png", 110, 120, 1);
    struct Icon {
        int id;
        double cx, cy, scale;
    };
    for (const Icon icon : {Icon{1, 320, 380, 1.0}, Icon{0, 250, 380, 0.7}}) {
        const platform::BitmapDataPtr cell = icons.tile(icon.id, 0);
        const auto points = solidPoints(*cell, 4);
        ASSERT_GT(points.size(), 10u) << icon.id;
        int matching = 0;
        for (const auto [px, py] : points) {
            const int x = static_cast<int>(icon.cx + (px - 55) * icon.scale);
            const int y = static_cast<int>(icon.cy + (py - 60) * icon.scale);
            matching += near(at(x, y), over(cell->getPixel32(px, py), icon.scale), 16);
        }
        EXPECT_GT(matching, static_cast<int>(points.size()) * 9 / 10) << icon.id;
    }
    // Beside the top of Virovave's icon (whose highest opaque row is found in the picture).
    auto topRow = [&icons](int id) {
        const platform::BitmapDataPtr cell = icons.tile(id, 0);
        for (int y = 0; y < cell->height(); ++y) {
            for (int x = 0; x < cell->width(); ++x) {
                if ((cell->getPixel32(x, y) >> 24) > 200) return std::array<int, 2>{x, y};
            }
        }
        return std::array<int, 2>{55, 0};
    };
    const auto [gx, gy] = topRow(1);
    const uint32_t glowPixel = at(320 - 55 + gx, 380 - 60 + gy - 3);
    EXPECT_GT(red(glowPixel), red(BACKDROP) + 20);

    // Stars: the earned one full, the reached one faint, the third not drawn.
    const platform::BitmapDataPtr lit = velm::SpriteSheet("star.png", 150, 150).tile(0, 0);
    const uint32_t litCentre = lit->getPixel32(75, 75);
    EXPECT_TRUE(near(at(40, 420), litCentre, 10));
    EXPECT_TRUE(near(at(90, 420), over(litCentre, 0.4), 10));
    EXPECT_TRUE(near(at(140, 420), BACKDROP));

    // The total of 60: the two lowest icons lit, the rest faint and unlit.
    const platform::BitmapDataPtr unlit = velm::SpriteSheet("star.png", 150, 150).tile(1, 0);
    for (int i : {0, 1, 5}) {
        const AllStarsMeter::Placement p = AllStarsMeter::iconPlacement(i);
        const uint32_t expected = i < 2 ? litCentre : over(unlit->getPixel32(75, 75), 0.4);
        EXPECT_TRUE(near(at(static_cast<int>(500 + p.x), static_cast<int>(p.y)), expected, 12))
            << "icon " << i;
    }

    // The trophy at rest in the corner: its icon, and the panel darkening the backdrop.
    const platform::BitmapDataPtr icon = TrophyIcon::of(trophy);
    const auto iconPoints = solidPoints(*icon, 9);
    ASSERT_FALSE(iconPoints.empty());
    const auto [ix, iy] = iconPoints[iconPoints.size() / 2];
    EXPECT_TRUE(near(at(780 + ix, 670 + iy), icon->getPixel32(ix, iy), 10));
    EXPECT_TRUE(near(at(780 + 480, 670 + 120), over(0xff000000, 0.8)));
}

TEST_F(Gallery, TheDialogDimsTheScreenAndFramesItsMessage) {
    auto white = std::make_shared<platform::Sprite>();
    white->graphics().beginFill(0xffffff);
    white->graphics().drawRect(0, 0, 1280, 800);
    white->graphics().endFill();
    backdrop->addChild(white);
    DialogManager& dialog = *DialogManager::getInstance();
    dialog.xdisp = 0;
    dialog.ydisp = 0;
    dialog.initDialog(*backdrop, "Restart the puzzle?", nullptr, true);
    harness().render();
    ASSERT_TRUE(harness().savePng(std::string(WF_BINARY_DIR) + "/widgets_dialog.png"));

    // White dimmed by black at 0.6 outside the box.
    EXPECT_TRUE(near(at(10, 10), 0xff666666, 3));
    EXPECT_TRUE(near(at(1270, 790), 0xff666666, 3));
    // The box picture drawn over the dimmed screen, 640 x 350 from (320, 225), away from the
    // text and buttons.
    const platform::BitmapData& box = *dialog.textBox[0]->bitmapData();
    ASSERT_EQ(box.width(), 640);
    ASSERT_EQ(box.height(), 350);
    int checked = 0;
    int matching = 0;
    for (int py = 4; py < 350; py += 9) {
        for (int px = 4; px < 640; px += 9) {
            const uint32_t picture = box.getPixel32(px, py);
            const int x = 320 + px;
            const int y = 225 + py;
            const bool busy = (y >= 280 && y < 330 && x < 700) || (y >= 455 && y < 520);
            if ((picture >> 24) == 0 || busy) continue;
            ++checked;
            matching += near(at(x, y), over(picture, 1.0, 0xff666666), 12);
        }
    }
    ASSERT_GT(checked, 500);
    EXPECT_GT(matching, checked * 95 / 100);
    // The message in white in its text area, the labels of both buttons in their colour.
    EXPECT_GT(countNear(400, 285, 480, 40, 0xffffffff, 10), 30);
    for (const auto* button : {dialog.buttOk.get(), dialog.buttCancel.get()}) {
        const int x = static_cast<int>(button->x());
        const int y = static_cast<int>(button->y());
        EXPECT_GT(countNear(x, y, 155, 40, 0xffdddddd, 10), 20) << button->tf->text();
    }
}

}  // namespace
}  // namespace widgets_test
