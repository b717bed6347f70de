/*
 * Draws scenes of pictures, shapes and text on the headless stage and checks chosen pixels of the
 * frame against expected colours, where nothing drawn leaves black. Each test builds its tree
 * under the fixture's root, calls render and then reads pixels. The renderer's counts from the
 * last render also show how each node was drawn: copies, geometry, raster drawings and baked
 * caches. A baked count of 0 after an unchanged render means a cached picture was kept. The last
 * tests cover releasing textures, saving PNG frames, fed keys and mouse presses, and the runtime's
 * main loop.
 */
#include <algorithm>

#include "RenderFixture.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "support/TempFolder.h"

using namespace platform;
using namespace render_test;

namespace {

// Opaque ARGB colours as they are read back from the frame.
constexpr uint32_t RED = 0xffff0000, BLUE = 0xff0000ff, GREEN = 0xff00ff00, BLACK = 0xff000000;

// Makes a picture node placed at (x, y) with no scale or turn.
std::shared_ptr<Bitmap> bitmapAt(BitmapDataPtr d, double x, double y) {
    auto b = std::make_shared<Bitmap>(std::move(d));
    b->setX(x);
    b->setY(y);
    return b;
}

// Makes a shape holding one filled rectangle; rgb carries no alpha, which is passed separately.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb,
                            double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

}  // namespace

class RenderScene : public RenderTest {};

TEST_F(RenderScene, PlacesAndScalesAnAxisAlignedBitmapByCopying) {
    auto b = add(bitmapAt(marked(), 100, 50));
    h.render();
    // marked() has its green 5 x 5 corner at the top-left, so (102, 52) lies in it, (107, 52) lies
    // in the red left half and (115, 60) in the blue right half.
    EXPECT_EQ(h.pixel(102, 52), GREEN);
    EXPECT_EQ(h.pixel(107, 52), RED);
    EXPECT_EQ(h.pixel(115, 60), BLUE);
    EXPECT_EQ(h.pixel(99, 52), BLACK);
    EXPECT_EQ(h.pixel(120, 60), BLACK);
    // A picture that is neither turned nor scaled is drawn as one copy, with no geometry.
    EXPECT_EQ(h.renderer().stats().copies, 1);
    EXPECT_EQ(h.renderer().stats().geometry, 0);

    b->setScaleX(2);
    b->setScaleY(3);
    h.render();
    EXPECT_EQ(h.pixel(108, 62), GREEN);  // the 5 x 5 corner is now 10 x 15
    EXPECT_EQ(h.pixel(112, 52), RED);
    // At 2 x 3 the 20 x 20 picture spans 40 x 60 up to (140, 110), so (139, 109) is its last blue
    // pixel and (141, 60) lies outside it.
    EXPECT_EQ(h.pixel(139, 109), BLUE);
    EXPECT_EQ(h.pixel(141, 60), BLACK);
    EXPECT_EQ(h.renderer().stats().geometry, 0);
}

TEST_F(RenderScene, MirrorsAndTurnsBitmaps) {
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation;
        // Canvas points inside the turned picture (placed at 200, 200) and their colours.
        Point green, blue;
    };
    // Mirrored left-right, the picture spans x from 180 to 200 and its green corner moves to
    // 195-200, holding (197, 202), while the blue half now lies on the left at 180-190. Turned a
    // quarter, local (2, 2) lands on (198, 202).
    const Case cases[] = {
        {"mirrored left-right", -1, 1, 0, {197, 202}, {185, 210}},
        {"mirrored top-bottom", 1, -1, 0, {202, 197}, {215, 190}},
        {"turned a quarter", 1, 1, 90, {198, 202}, {190, 215}},
        {"turned half", 1, 1, 180, {197, 197}, {185, 190}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty stage, so the counts below cover only this picture.
        h.reset();
        auto b = add(bitmapAt(marked(), 200, 200));
        b->setScaleX(c.scaleX);
        b->setScaleY(c.scaleY);
        b->setRotation(c.rotation);
        h.render();
        EXPECT_EQ(h.pixel(int(c.green.x), int(c.green.y)), GREEN) << c.what;
        EXPECT_EQ(h.pixel(int(c.blue.x), int(c.blue.y)), BLUE) << c.what;
        // Headless, turned and mirrored pictures are drawn straight into the frame.
        EXPECT_EQ(h.renderer().stats().geometry, 0) << c.what;
        // The count also shows exactly one raster drawing per frame.
        EXPECT_EQ(h.renderer().stats().raster, 1) << c.what;
    }
}

TEST_F(RenderScene, SkewedBitmapFollowsItsMatrix) {
    auto b = add(bitmapAt(solid(10, 10, RED), 0, 0));
    b->setMatrix(Matrix{1, 0, 1, 1, 300, 300});  // x' = x + y: rows shift right going down
    h.render();
    EXPECT_EQ(h.pixel(301, 301), RED);
    // Local row 8 is shifted 8 to the right and starts at x 308, so (301, 308) is empty while
    // (310, 308) lies inside.
    EXPECT_EQ(h.pixel(301, 308), BLACK);
    EXPECT_EQ(h.pixel(310, 308), RED);
}

TEST_F(RenderScene, AlphaMultipliesDownTheTree) {
    auto outer = add(std::make_shared<Sprite>());
    outer->setAlpha(0.5);
    auto inner = outer->addChild(std::make_shared<Sprite>());
    inner->setAlpha(0.5);
    inner->addChild(bitmapAt(solid(10, 10, 0xffffffff), 10, 10));
    inner->addChild(rect(30, 10, 10, 10, 0xffffff));
    outer->addChild(rect(50, 10, 10, 10, 0xffffff, 0.5));
    h.render();
    // White under two alphas of 0.5 gives a quarter, about 0x40 over black, for both of inner's
    // children. The rectangle directly under outer reaches the same through its own fill alpha of
    // 0.5.
    EXPECT_TRUE(nearPixel(h.pixel(15, 15), 0xff404040));
    EXPECT_TRUE(nearPixel(h.pixel(35, 15), 0xff404040));
    EXPECT_TRUE(nearPixel(h.pixel(55, 15), 0xff404040));

    // Hiding inner removes both of its children from the frame but leaves the rectangle under
    // outer.
    inner->setVisible(false);
    h.render();
    EXPECT_EQ(h.pixel(15, 15), BLACK);
    EXPECT_TRUE(nearPixel(h.pixel(55, 15), 0xff404040));
}

TEST_F(RenderScene, ColourMultipliersTintPicturesAndShapes) {
    auto b = add(bitmapAt(solid(10, 10, 0xffffffff), 0, 0));
    ColorTransform ct;
    ct.greenMultiplier = 0;
    ct.blueMultiplier = 0.5;
    b->setColorTransform(ct);
    auto s = add(rect(20, 0, 10, 10, 0xffffff));
    s->setColorTransform(ct);
    h.render();
    // On white, multipliers of 1, 0 and 0.5 give red ff, green 0 and blue about 0x80, for the
    // picture and the shape alike.
    EXPECT_TRUE(nearPixel(h.pixel(5, 5), 0xffff0080));
    EXPECT_TRUE(nearPixel(h.pixel(25, 5), 0xffff0080));
}

TEST_F(RenderScene, ColourOffsetsPaintPicturesInOneColour) {
    // Assigning a colour turns every visible pixel that colour and keeps the picture's shape.
    auto data = marked();
    // The bottom five rows are cleared so that the picture's shape, and not just its box, is
    // tested.
    data->fillRect({0, 15, 20, 5}, 0x00000000);
    auto b = add(bitmapAt(data, 0, 0));
    ColorTransform white;
    white.setColor(0xffffff);
    b->setColorTransform(white);
    h.render();
    // Both the green corner and the blue half turn white.
    EXPECT_EQ(h.pixel(2, 2), 0xffffffffu);
    EXPECT_EQ(h.pixel(15, 5), 0xffffffffu);
    EXPECT_EQ(h.pixel(5, 17), BLACK);  // transparent stays transparent
    // The tinted picture is baked once; the next render, with nothing changed, bakes nothing.
    EXPECT_EQ(h.renderer().stats().baked, 1);
    h.render();
    EXPECT_EQ(h.renderer().stats().baked, 0);

    // Setting the identity transform brings the original colours back.
    b->setColorTransform(ColorTransform{});
    h.render();
    EXPECT_EQ(h.pixel(2, 2), GREEN);
}

TEST_F(RenderScene, LayerGroupFadesAsOnePicture) {
    // Red with blue on top overlapping: at half alpha a layer shows only the blue in the overlap.
    auto group = add(std::make_shared<Sprite>());
    group->addChild(rect(100, 100, 40, 40, 0xff0000));
    group->addChild(rect(120, 100, 40, 40, 0x0000ff));
    group->setAlpha(0.5);

    h.render();
    // Drawn one after the other, the half-alpha blue over the half-alpha red lets the red through
    // in the overlap.
    uint32_t normal = h.pixel(130, 120);
    EXPECT_GT(redOf(normal), 40);  // red shows through the blue

    group->setBlendMode(BlendMode::LAYER);
    h.render();
    // As a layer, the group is first drawn at full alpha, where blue hides red, and then faded as
    // a whole. That gives 0x80 blue in the overlap and 0x80 of each colour where it stands alone.
    EXPECT_TRUE(nearPixel(h.pixel(130, 120), 0xff000080));
    EXPECT_TRUE(nearPixel(h.pixel(110, 120), 0xff800000));
    EXPECT_TRUE(nearPixel(h.pixel(150, 120), 0xff000080));
    EXPECT_EQ(h.pixel(99, 120), BLACK);
    EXPECT_EQ(h.renderer().stats().baked, 1);

    // Unchanged content is not drawn again; a change of alpha only changes the fade.
    group->setAlpha(0.25);
    h.render();
    EXPECT_EQ(h.renderer().stats().baked, 0);
    // At a quarter alpha the overlap is about 0x40 blue.
    EXPECT_TRUE(nearPixel(h.pixel(130, 120), 0xff000040));
    // At full alpha a layer draws directly.
    group->setAlpha(1);
    h.render();
    // At full alpha the layer's blue shows unfaded.
    EXPECT_EQ(h.pixel(130, 120), BLUE);
}

TEST_F(RenderScene, GlowSurroundsAShapeAndIsBakedOnce) {
    auto s = add(rect(0, 0, 20, 20, 0xffffff));
    s->setX(300);
    s->setY(300);
    GlowFilter glow;
    glow.color = 0x00ff00;
    glow.blurX = glow.blurY = 8;
    glow.strength = 2;
    glow.quality = 2;
    s->setFilters({glow});
    h.render();
    EXPECT_EQ(h.pixel(310, 310), 0xffffffffu);  // the shape lies on top of its glow
    // The shape's right edge is at 320. The glow 2 pixels out must be greener than 6 pixels out
    // and gone at 20 pixels, with no red in it.
    uint32_t near = h.pixel(322, 310);
    uint32_t farther = h.pixel(326, 310);
    EXPECT_GT(greenOf(near), 60);
    EXPECT_EQ(redOf(near), 0);
    EXPECT_GT(greenOf(near), greenOf(farther));
    EXPECT_EQ(h.pixel(340, 310), BLACK);
    EXPECT_EQ(h.pixel(310, 340), BLACK);
    EXPECT_GT(greenOf(h.pixel(310, 297)), 60);  // all round
    EXPECT_EQ(h.renderer().stats().baked, 1);

    s->setX(400);  // moving does not bake again
    h.render();
    // Only the move changed, so the cached glow is reused and shows around the shape's new place.
    EXPECT_EQ(h.renderer().stats().baked, 0);
    EXPECT_GT(greenOf(h.pixel(422, 310)), 60);

    s->graphics().beginFill(0xffffff);  // new content does
    s->graphics().drawRect(20, 0, 20, 20);
    h.render();
    EXPECT_EQ(h.renderer().stats().baked, 1);
    EXPECT_GT(greenOf(h.pixel(442, 310)), 60);
}

TEST_F(RenderScene, FillsConvexConcaveAndHoledShapes) {
    auto s = add(std::make_shared<Shape>());
    Graphics& g = s->graphics();
    g.beginFill(0xff0000);
    g.drawCircle(100, 100, 30);
    g.endFill();
    // An L: concave.
    g.beginFill(0x00ff00);
    g.moveTo(200, 50);
    // The L's outline turns inward at (220, 70), so (240, 120) lies outside it.
    for (const auto& [x, y] : {std::pair{260, 50}, {260, 70}, {220, 70}, {220, 150}, {200, 150}})
        g.lineTo(x, y);
    g.endFill();
    // A frame: two rectangles in one fill leave a hole (even-odd).
    g.beginFill(0x0000ff);
    g.drawRect(300, 50, 100, 100);
    g.drawRect(320, 70, 60, 60);
    g.endFill();
    h.render();
    EXPECT_EQ(h.pixel(100, 100), RED);
    EXPECT_EQ(h.pixel(100, 75), RED);
    EXPECT_EQ(h.pixel(125, 125), BLACK);  // outside the circle, inside its bounds
    EXPECT_EQ(h.pixel(210, 140), GREEN);
    EXPECT_EQ(h.pixel(250, 60), GREEN);
    EXPECT_EQ(h.pixel(240, 120), BLACK);  // the L's inner corner
    EXPECT_EQ(h.pixel(305, 100), BLUE);
    // (350, 100) lies inside both rectangles and so in the frame's hole.
    EXPECT_EQ(h.pixel(350, 100), BLACK);  // the hole
    EXPECT_EQ(h.pixel(395, 145), BLUE);
}

TEST_F(RenderScene, StrokesLines) {
    auto s = add(std::make_shared<Shape>());
    Graphics& g = s->graphics();
    g.lineStyle(4, 0xffffff);
    g.moveTo(10, 300);
    g.lineTo(110, 300);
    g.moveTo(200, 300);
    g.lineTo(300, 400);
    h.render();
    // The 4-pixel line centred on y 300 covers y 299 but not 305. (250, 350) lies on the diagonal
    // y = x + 100, while (260, 340) lies about 14 pixels off it.
    EXPECT_EQ(h.pixel(60, 299), 0xffffffffu);
    EXPECT_EQ(h.pixel(60, 305), BLACK);
    EXPECT_EQ(h.pixel(250, 350), 0xffffffffu);
    EXPECT_EQ(h.pixel(260, 340), BLACK);
}

TEST_F(RenderScene, AddBlendBrightens) {
    add(rect(0, 0, 20, 20, 0x800000));
    auto top = add(rect(0, 0, 20, 20, 0x400080));
    top->setBlendMode(BlendMode::ADD);
    h.render();
    // Adding 0x400080 to 0x800000 channel by channel gives 0xc00080.
    EXPECT_TRUE(nearPixel(h.pixel(10, 10), 0xffc00080));
}

TEST_F(RenderScene, ShowAllScalesTheCanvasIntoTheWindow) {
    add(rect(0, 0, 640, 400, 0xffffff));
    h.stage().setScaleMode(StageScaleMode::SHOW_ALL);
    h.stage().resize(640, 400);  // half the canvas: everything at half size
    h.render();
    EXPECT_EQ(h.pixel(300, 190), 0xffffffffu);  // canvas (300, 190) is window (150, 95)
    // (700, 190) lies beyond the 640-wide rectangle.
    EXPECT_EQ(h.pixel(700, 190), BLACK);
    // After reset the stage is back at a canvas width of 1280.
    h.reset();
    EXPECT_EQ(h.stage().stageWidth(), 1280);
}

class RenderText : public RenderTest {
  protected:
    // Makes a multiline, wrapping field of white 20-point DejaVu Sans, the given width wide and
    // 300 high.
    std::shared_ptr<TextField> text(const std::string& s, TextAlign align, double width) {
        auto tf = std::make_shared<TextField>();
        TextFormat f;
        f.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        f.size = 20;
        f.color = 0xffffff;
        f.align = align;
        tf->setDefaultTextFormat(f);
        tf->setMultiline(true);
        tf->setWordWrap(true);
        tf->setBoxWidth(width);
        tf->setBoxHeight(300);
        tf->setText(s);
        return tf;
    }
    // Columns and rows of the canvas rectangle where the white text has ink (green is lit).
    struct Ink {
        // The bounds start inverted, so a right or bottom below 0 means no ink was found.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        std::vector<bool> rows;
    };
    Ink ink(int x0, int y0, int x1, int y1) {
        Ink k;
        // rows holds one flag per row of the scanned rectangle, counted from y0.
        k.rows.assign(size_t(y1 - y0), false);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (greenOf(h.pixel(x, y)) > 0x60) {
                    k.left = std::min(k.left, x);
                    k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y);
                    k.bottom = std::max(k.bottom, y);
                    k.rows[size_t(y - y0)] = true;
                }
        return k;
    }
    // Counts the runs of consecutive inked rows, which gives one band per line when blank rows
    // separate the lines.
    static int bands(const std::vector<bool>& rows) {
        int n = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] && (i == 0 || !rows[i - 1])) ++n;
        return n;
    }
};

TEST_F(RenderText, AlignsTextInItsBox) {
    auto left = add(text("Wren", TextAlign::LEFT, 400));
    auto centre = add(text("Wren", TextAlign::CENTER, 400));
    auto right = add(text("Wren", TextAlign::RIGHT, 400));
    left->setY(0);
    centre->setY(100);
    right->setY(200);
    h.render();
    Ink l = ink(0, 0, 400, 100), c = ink(0, 100, 400, 200), r = ink(0, 200, 400, 300);
    ASSERT_GE(l.right, 0);
    ASSERT_GE(c.right, 0);
    ASSERT_GE(r.right, 0);
    // The ink starts about 2 pixels in from the left of the 400-wide box, is centred on 200, and
    // ends about 3 pixels from the right edge.
    EXPECT_NEAR(l.left, 2, 3);
    EXPECT_NEAR((c.left + c.right) / 2.0, 200, 3);
    EXPECT_NEAR(r.right, 397, 3);
    // The same word, the same width of ink.
    EXPECT_NEAR(r.right - r.left, l.right - l.left, 1);
    EXPECT_NEAR(c.right - c.left, l.right - l.left, 1);
}

TEST_F(RenderText, WrapsIntoLinesAndDrawsOnlyThoseInView) {
    auto tf = add(text("one two three four five six seven eight", TextAlign::LEFT, 120));
    tf->setX(500);
    h.render();
    const int lines = tf->numLines();
    ASSERT_GE(lines, 3);
    Ink all = ink(500, 0, 700, 300);
    // There is one band of inked rows per laid-out line, and the ink stays inside the 120-wide box
    // that starts at x 500.
    EXPECT_EQ(bands(all.rows), lines);
    EXPECT_LE(all.right, 620);
    EXPECT_EQ(h.renderer().stats().baked, 1);

    h.render();  // cached
    EXPECT_EQ(h.renderer().stats().baked, 0);

    // A box of two lines scrolled to the second line shows lines 2 and 3 only.
    tf->setBoxHeight(4 + 2 * tf->layout().lineHeight);
    tf->setScrollV(2);
    h.render();
    Ink shown = ink(500, 0, 700, 300);
    EXPECT_EQ(bands(shown.rows), 2);
    EXPECT_LT(shown.bottom, 4 + 2 * tf->layout().lineHeight);
}

TEST_F(RenderText, TextColourAndGlow) {
    auto tf = add(text("Level 12", TextAlign::LEFT, 300));
    tf->setX(100);
    tf->setY(400);
    GlowFilter glow;
    glow.color = 0xff0000;
    glow.blurX = glow.blurY = 4;
    tf->setFilters({glow});
    h.render();
    Ink k = ink(100, 400, 400, 440);
    ASSERT_GE(k.right, 0);
    // Around the letters the glow shows red; well away from them nothing.
    int reddest = 0;
    // Scans the three columns just right of the last inked column, over the rows the ink spans.
    for (int x = k.right + 1; x <= k.right + 3; ++x)
        for (int y = k.top; y <= k.bottom; ++y)
            reddest = std::max(reddest, redOf(h.pixel(x, y)));
    EXPECT_GT(reddest, 60);
    // Twelve pixels right of the ink, well past the blur of 4, the frame stays black.
    EXPECT_EQ(h.pixel(k.right + 12, k.top), BLACK);
}

TEST_F(RenderScene, TexturesOfDroppedPicturesAreReleased) {
    // Sweeping first settles the texture count, so the test measures only its own textures.
    h.renderer().sweep();
    const size_t before = h.renderer().cachedTextures();
    for (int i = 0; i < 5; ++i)
        add(bitmapAt(solid(4, 4, RED), i * 10, 0));
    h.render();
    // Each of the five pictures has its own data and so gets its own texture.
    EXPECT_EQ(h.renderer().cachedTextures(), before + 5);
    root().removeChildren();
    h.render();
    // After a render without the pictures, sweeping brings the count back to where it started.
    h.renderer().sweep();
    EXPECT_EQ(h.renderer().cachedTextures(), before);
}

TEST_F(RenderScene, ChangedPicturesAreUploadedAgain) {
    auto data = solid(4, 4, RED);
    add(bitmapAt(data, 0, 0));
    h.render();
    EXPECT_EQ(h.pixel(1, 1), RED);
    // The change is made after the first upload and must show at the next render.
    data->fillRect({0, 0, 4, 4}, BLUE);
    h.render();
    EXPECT_EQ(h.pixel(1, 1), BLUE);
}

TEST_F(RenderScene, FramesAdvanceTheClockAndSaveAsPng) {
    int frames = 0;
    auto s = add(rect(0, 0, 10, 10, 0x00ff00));
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    // Each of the three frames sends one enter-frame event to the shape.
    h.frames(3);
    EXPECT_EQ(frames, 3);
    const TempFolder dir("wf-headless-frame");
    auto path = (dir / "frame.png").string();
    ASSERT_TRUE(h.savePng(path));
    auto back = BitmapData::loadFile(path);
    ASSERT_NE(back, nullptr);
    // The saved PNG has the full canvas width, and its pixels match the drawn frame.
    EXPECT_EQ(back->width(), 1280);
    EXPECT_EQ(back->getPixel32(5, 5), GREEN);
}

TEST_F(RenderScene, HarnessFeedsKeysAndTheMouseInCanvasPixels) {
    std::vector<std::pair<int, int>> keys;
    auto keyListener = h.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        keys.emplace_back(k.keyCode, k.charCode);
    });
    h.press(88);  // X types 'x'
    // Enter gives 13 as both its key code and its character code.
    h.press(13);
    h.key(65, 'A', true);
    // A release adds no key-down, so only three presses are recorded.
    h.release(88);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{88, 'x'}, {13, 13}, {65, 'A'}}));
    // The listener is removed so that later events are not recorded.
    h.stage().removeEventListener(KeyboardEvent::KEY_DOWN, keyListener);

    // With the canvas letterboxed into a smaller window, a press still lands in canvas pixels.
    h.stage().setScaleMode(StageScaleMode::SHOW_ALL);
    h.stage().resize(640, 400);
    auto target = add(std::make_shared<Sprite>());
    target->graphics().beginFill(0xffffff);
    target->graphics().drawRect(600, 300, 100, 100);
    std::vector<Point> presses;
    target->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        presses.push_back({m.stageX, m.stageY});
    });
    // (650, 350) lies inside the square from 600 to 700 and 300 to 400; the event reports it near
    // (650, 350) in canvas pixels despite the smaller window.
    h.mouseDown(650, 350);
    h.mouseUp(650, 350);
    h.mouseDown(10, 10);  // misses
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_NEAR(presses[0].x, 650, 1);
    EXPECT_NEAR(presses[0].y, 350, 1);
}

TEST_F(RenderScene, MainLoopRunsFramesUntilTheWindowCloses) {
    int frames = 0;
    auto s = add(rect(0, 0, 10, 10, 0x00ff00));
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        // On the third frame a quit event is pushed. run then returns 0, and the count of 3 shows
        // that no further frame ran.
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    EXPECT_EQ(Runtime::instance().run(), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(h.pixel(5, 5), GREEN);  // each frame was drawn
}
