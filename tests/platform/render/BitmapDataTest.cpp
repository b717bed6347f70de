/*
 * Tests BitmapData as a 32-bit ARGB picture: making one, reading and writing pixels, clipped fills
 * and copies, blended drawing of pictures and display objects, disposal, and loading from files.
 * It also tests PictureSize, which reads a picture's size from its header bytes so that oversized
 * files are refused before being decoded. Most checks read pixels back with getPixel32. Alpha
 * blends are compared with nearPixel to allow for rounding.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "RenderFixture.h"
#include "platform/PictureSize.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "support/BoundedChild.h"
#include "support/TempFolder.h"

using namespace platform;
using render_test::nearPixel;

TEST(BitmapData, CreatesTransparentAndOpaquePictures) {
    BitmapData clear(4, 3);
    EXPECT_EQ(clear.width(), 4);
    EXPECT_EQ(clear.height(), 3);
    // With no fill given, the picture starts opaque white.
    EXPECT_EQ(clear.getPixel32(0, 0), 0xffffffffu);

    BitmapData glass(2, 2, true, 0x40112233);
    EXPECT_EQ(glass.getPixel32(1, 1), 0x40112233u);

    // An opaque picture ignores the alpha of its fill and of later writes.
    BitmapData wall(2, 2, false, 0x40112233);
    EXPECT_EQ(wall.getPixel32(0, 0), 0xff112233u);
    wall.setPixel32(1, 0, 0x00abcdef);
    EXPECT_EQ(wall.getPixel32(1, 0), 0xffabcdefu);
    EXPECT_FALSE(wall.transparent());
}

TEST(BitmapData, BadSizesGiveAnEmptyPictureThatIgnoresEverything) {
    // Zero, negative and oversized sides all give a disposed picture of width 0. Reads on it
    // return 0, and fills and writes do nothing.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {100000, 2}}) {
        BitmapData d(w, h);
        EXPECT_TRUE(d.disposed());
        EXPECT_EQ(d.width(), 0);
        d.fillRect({0, 0, 4, 4}, 0xffffffff);
        d.setPixel32(0, 0, 1);
        EXPECT_EQ(d.getPixel32(0, 0), 0u);
    }
}

// Writes outside the picture leave the version unchanged, while real changes raise it.
TEST(BitmapData, PixelAccessOutsideIsIgnoredAndChangesBumpTheVersion) {
    BitmapData d(3, 3, true, 0);
    uint64_t v = d.version();
    d.setPixel32(-1, 0, 0xffffffff);
    d.setPixel32(3, 3, 0xffffffff);
    EXPECT_EQ(d.version(), v);
    EXPECT_EQ(d.getPixel32(5, 1), 0u);
    d.setPixel32(2, 2, 0x12345678);
    EXPECT_GT(d.version(), v);
    EXPECT_EQ(d.getPixel32(2, 2), 0x12345678u);
    v = d.version();
    d.fillRect({1, 1, 1, 1}, 0xff000000);
    EXPECT_GT(d.version(), v);
}

TEST(BitmapData, FillRectIsClippedToThePicture) {
    BitmapData d(10, 10, true, 0);
    // The rectangle spans x -5..2 and y 8..17, so only x 0..2 on rows 8 and 9 are filled.
    d.fillRect({-5, 8, 8, 10}, 0xff00ff00);
    EXPECT_EQ(d.getPixel32(0, 9), 0xff00ff00u);
    EXPECT_EQ(d.getPixel32(2, 9), 0xff00ff00u);
    EXPECT_EQ(d.getPixel32(3, 9), 0u);
    EXPECT_EQ(d.getPixel32(0, 7), 0u);
}

// The fully transparent pixel written at (0, 0) lands at (2, 2) unchanged, showing that the copy
// does not blend.
TEST(BitmapData, CopyPixelsReplacesPixelsWithoutBlending) {
    BitmapData dst(8, 8, true, 0xffff0000);
    BitmapData src(4, 4, true, 0x8000ff00);
    src.setPixel32(0, 0, 0x00000000);
    dst.copyPixels(src, {0, 0, 4, 4}, {2, 2});
    // Alpha and colour come over as they are: nothing of the red below shows through.
    EXPECT_EQ(dst.getPixel32(3, 3), 0x8000ff00u);
    EXPECT_EQ(dst.getPixel32(2, 2), 0x00000000u);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xffff0000u);
    EXPECT_EQ(dst.getPixel32(6, 6), 0xffff0000u);
}

TEST(BitmapData, CopyPixelsClipsSourceAndDestination) {
    struct Case {
        Rectangle srcRect;
        Point dest;
        int x, y;           // a destination pixel
        uint32_t expected;  // its colour afterwards
    };
    // The source's pixel (x, y) has colour 0xff0000xy: every copied pixel tells where it came from.
    BitmapData src(6, 6, true, 0);
    // Each source pixel encodes its own position, so (2, 3) reads 0xff000023.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            src.setPixel32(x, y, 0xff000000u | uint32_t(x << 4 | y));
    // When the source rectangle is clipped, the destination point moves with it. For {-2,-2,4,4}
    // to (0,0), source (0,0) lands on (2,2). For {4,4,...} to (5,5), destination (7,7) would need
    // source (6,6), which lies beyond the source, so it stays untouched.
    const Case cases[] = {
        {{0, 0, 6, 6}, {-2, -3}, 0, 0, 0xff000023},  // destination left of and above the picture
        {{-2, -2, 4, 4}, {0, 0}, 2, 2, 0xff000000},  // source rectangle starting outside
        {{-2, -2, 4, 4}, {0, 0}, 1, 1, 0xffeeeeee},  // ... leaves the rest untouched
        {{4, 4, 10, 10}, {5, 5}, 6, 6, 0xff000055},  // source rectangle beyond the source
        {{4, 4, 10, 10}, {5, 5}, 7, 7, 0xffeeeeee},
        {{0, 0, 6, 6}, {6, 6}, 7, 7, 0xff000011},  // destination running over the edge
        {{0, 0, 0, 6}, {0, 0}, 0, 0, 0xffeeeeee},  // empty rectangle
    };
    for (const Case& c : cases) {
        BitmapData dst(8, 8, true, 0xffeeeeee);
        dst.copyPixels(src, c.srcRect, c.dest);
        EXPECT_EQ(dst.getPixel32(c.x, c.y), c.expected)
            << "rect " << c.srcRect.x << "," << c.srcRect.y << " to " << c.dest.x << "," << c.dest.y
            << " at " << c.x << "," << c.y;
    }
}

TEST(BitmapData, CopyPixelsWithinOnePictureHandlesOverlap) {
    BitmapData d(1, 6, true, 0);
    for (int y = 0; y < 6; ++y)
        d.setPixel32(0, y, 0xff000000u | uint32_t(y));
    // Rows 0..3 are copied onto rows 2..5. Each destination must get the old value, which only
    // holds if overlapping rows are read before they are overwritten.
    d.copyPixels(d, {0, 0, 1, 4}, {0, 2});
    for (int y = 2; y < 6; ++y)
        EXPECT_EQ(d.getPixel32(0, y), 0xff000000u | uint32_t(y - 2));
}

TEST(BitmapData, CopyPixelsIntoAnOpaquePictureKeepsItOpaque) {
    BitmapData dst(2, 2, false, 0xff000000);
    BitmapData src(2, 2, true, 0x00ffffff);
    // The transparent white source becomes opaque white, because an opaque picture forces alpha to
    // full.
    dst.copyPixels(src, src.rect(), {0, 0});
    EXPECT_EQ(dst.getPixel32(0, 0), 0xffffffffu);
}

TEST(BitmapData, DrawBlendsAPictureWithTransformAndAlpha) {
    BitmapData dst(10, 10, false, 0xffffffff);
    BitmapData src(4, 4, true, 0xffff0000);
    // Red at alpha 0.5 over white gives 0x80 in green and blue. The shift by 3 covers pixels 3..6,
    // so (2,2) and (7,7) stay white.
    dst.draw(src, Matrix{1, 0, 0, 1, 3, 3}, 0.5);
    EXPECT_TRUE(nearPixel(dst.getPixel32(4, 4), 0xffff8080));
    EXPECT_EQ(dst.getPixel32(2, 2), 0xffffffffu);
    EXPECT_EQ(dst.getPixel32(7, 7), 0xffffffffu);

    // Scaled by two: covers 4..11, clipped at 10.
    BitmapData big(10, 10, false, 0xff000000);
    big.draw(src, Matrix{2, 0, 0, 2, 4, 4});
    EXPECT_EQ(big.getPixel32(9, 9), 0xffff0000u);
    EXPECT_EQ(big.getPixel32(3, 3), 0xff000000u);
}

TEST(BitmapData, DrawOntoTransparentKeepsColourAndComposesAlpha) {
    // Half-transparent red onto nothing stays red at half alpha (no darkened fringe).
    BitmapData dst(4, 4, true, 0);
    BitmapData src(4, 4, true, 0x80ff0000);
    // The expected numbers follow the over rule. The second coat gives alpha 0.5 + 0.5 * 0.5 =
    // 0.75. Adding blue gives alpha 0.875, or 223. Red keeps 0.75 * 0.5 = 0.375 of that coverage,
    // so 255 * 0.375 / 0.875 is about 109. Blue has 0.5 / 0.875, or about 146.
    dst.draw(src);
    EXPECT_TRUE(nearPixel(dst.getPixel32(1, 1), 0x80ff0000));
    // A second coat: alpha 0.5 + 0.5 * 0.5.
    dst.draw(src);
    EXPECT_TRUE(nearPixel(dst.getPixel32(1, 1), 0xc0ff0000));
    // Blue at half alpha over that: alpha 0.5 + 0.75 * 0.5, colour mixed by coverage.
    BitmapData blue(4, 4, true, 0x800000ff);
    dst.draw(blue);
    uint32_t p = dst.getPixel32(1, 1);
    EXPECT_NEAR(render_test::alphaOf(p), 223, 3);
    EXPECT_NEAR(render_test::redOf(p), 109, 3);
    EXPECT_NEAR(render_test::blueOf(p), 146, 3);
}

TEST(BitmapData, DrawingItselfReadsTheOldPixels) {
    BitmapData d(4, 1, true, 0);
    d.setPixel32(0, 0, 0xff00ff00);
    // If the draw read pixels it had already written, green would run along the whole row; (2,0)
    // staying clear shows it reads the old ones.
    d.draw(d, Matrix{1, 0, 0, 1, 1, 0});
    EXPECT_EQ(d.getPixel32(1, 0), 0xff00ff00u);
    EXPECT_EQ(d.getPixel32(2, 0), 0u);
}

TEST(BitmapData, DrawsADisplayObjectWithItsChildren) {
    auto group = std::make_shared<Sprite>();
    group->setX(500);  // the node's own placement is replaced by the matrix
    group->graphics().beginFill(0x0000ff);
    group->graphics().drawRect(0, 0, 4, 4);
    auto child = std::make_shared<Shape>();
    child->graphics().beginFill(0xff0000, 0.5);
    child->graphics().drawRect(0, 0, 2, 2);
    child->setX(2);
    child->setY(2);
    group->addChild(child);

    BitmapData d(8, 8, true, 0);
    // The group's blue square lands on 1..4 and the child's square on 3..4. Half red over blue
    // there gives 0xff800080.
    d.draw(*group, Matrix{1, 0, 0, 1, 1, 1});
    EXPECT_EQ(d.getPixel32(0, 0), 0u);
    EXPECT_EQ(d.getPixel32(1, 1), 0xff0000ffu);
    EXPECT_TRUE(nearPixel(d.getPixel32(3, 3), 0xff800080));
    EXPECT_EQ(d.getPixel32(5, 5), 0u);
}

TEST(BitmapData, TextDrawnIntoATransparentPictureKeepsItsColourAtTheEdges) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    f.size = 30;
    f.color = 0xffffff;
    tf->setDefaultTextFormat(f);
    tf->setAutoSize(TextAutoSize::LEFT);
    tf->setText("Chapter 2");
    // The picture is sized to the text box, rounded up so that no glyph is cut off.
    BitmapData d(int(std::ceil(tf->boxWidth())), int(std::ceil(tf->boxHeight())), true, 0);
    d.draw(*tf);
    int solid = 0, edge = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            uint32_t p = d.getPixel32(x, y);
            int a = render_test::alphaOf(p);
            if (a == 255) ++solid;
            if (a > 0 && a < 255) {
                ++edge;
                // Smoothed edges are white at partial alpha, not darkened grey.
                EXPECT_GE(render_test::redOf(p), 250) << x << "," << y;
            }
        }
    // Both solid and edge pixels must appear, so the colour check above ran on real smoothed
    // edges.
    EXPECT_GT(solid, 50);
    EXPECT_GT(edge, 50);
}

TEST(BitmapData, DisposeEmptiesThePicture) {
    auto d = std::make_shared<BitmapData>(5, 5);
    uint64_t v = d->version();
    d->dispose();
    EXPECT_TRUE(d->disposed());
    EXPECT_EQ(d->width(), 0);
    // Disposing counts as a change, so the version rises.
    EXPECT_GT(d->version(), v);
    BitmapData src(2, 2);
    d->copyPixels(src, src.rect(), {0, 0});
    d->draw(src);
    EXPECT_EQ(d->getPixel32(0, 0), 0u);
}

TEST(BitmapData, LoadsPicturesAndExplainsFailures) {
    // A failed load returns null and leaves a message naming the file.
    EXPECT_EQ(BitmapData::loadFile("/no/such/picture.png"), nullptr);
    EXPECT_NE(BitmapData::lastError().find("/no/such/picture.png"), std::string::npos);

    const TempFolder dir("wf-bitmapdata");
    auto path = (dir / "roundtrip.png").string();
    BitmapData original(3, 2, true, 0x80102030);
    original.setPixel32(2, 1, 0xffabcdef);
    // Saving and reloading keeps a partial alpha of 0x80 and the colour beneath it exactly.
    ASSERT_EQ(IMG_SavePNG(original.surface(), path.c_str()), 0) << IMG_GetError();
    auto loaded = BitmapData::loadFile(path);
    ASSERT_NE(loaded, nullptr) << BitmapData::lastError();
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_TRUE(loaded->transparent());
    EXPECT_EQ(loaded->getPixel32(0, 0), 0x80102030u);
    EXPECT_EQ(loaded->getPixel32(2, 1), 0xffabcdefu);

    auto text = (dir / "not_a_picture.png").string();
    // A file with a picture's extension but text inside must fail to load with a message.
    if (FILE* f = std::fopen(text.c_str(), "w")) {
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    EXPECT_EQ(BitmapData::loadFile(text), nullptr);
    EXPECT_FALSE(BitmapData::lastError().empty());
}

// A PNG file that declares the size and holds no pixel data: its header is all a size check
// needs, and a decoder would set aside memory for the whole picture before finding none.
std::string pngDeclaring(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width then height are written as four bytes each, most significant first, after the header's
    // type.
    for (const uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((side >> shift) & 0xff);
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// The same for a JPEG file: start of image, one application segment, then the frame header.
std::string jpegDeclaring(uint16_t width, uint16_t height) {
    // Only the frame header matters to the size check, and it holds height before width, two bytes
    // each, most significant first.
    std::string bytes("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc0\0\x11\x08", 13);
    for (const uint16_t side : {height, width}) {
        bytes += static_cast<char>(side >> 8);
        bytes += static_cast<char>(side & 0xff);
    }
    return bytes + std::string("\x03", 1);
}

// Neither side of 8192x4097 exceeds MAX_SIDE, so that case is refused for the picture as a whole.
// Each refusal must name the size in the message.
TEST(BitmapData, RefusesPicturesTooLargeToHoldBeforeDecodingThem) {
    const TempFolder dir("wf-bitmapdata");
    const struct {
        const char* name;
        std::string bytes;
        const char* size;
    } cases[] = {
        {"huge.png", pngDeclaring(20000, 20000), "20000x20000"},
        {"wide.png", pngDeclaring(PictureSize::MAX_SIDE + 1, 1), "8193x1"},
        {"many.png", pngDeclaring(8192, 4097), "8192x4097"},
        {"huge.jpg", jpegDeclaring(20000, 20000), "20000x20000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        // The size comes from the bytes alone, with no file and no decoder involved.
        const std::optional<PictureSize> size = PictureSize::of(c.bytes);
        ASSERT_TRUE(size);
        EXPECT_FALSE(size->fits());
        EXPECT_EQ(BitmapData::loadFile(path), nullptr);
        EXPECT_NE(BitmapData::lastError().find(std::string(c.size) + " pixels is larger"),
                  std::string::npos)
            << BitmapData::lastError();
    }
}

TEST(BitmapData, ReadsTheSizeOfTheGamesOwnPicturesFromTheirHeaders) {
    const struct {
        const char* id;
        int width;
        int height;
    } cases[] = {
        {"assets/images/tiles.png", 727, 391},
        {"assets/images/frame-game-blue1.jpg", 1280, 800},
        {"assets/images/story/character-storycards-vuzeve.jpg", 1332, 800},
    };
    for (const auto& c : cases) {
        // The game's own assets are read from the source tree, so the header reader is checked on
        // real JPEG and PNG files.
        std::ifstream in(std::string(WF_SOURCE_DIR) + "/" + c.id, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::optional<PictureSize> size = PictureSize::of(bytes);
        ASSERT_TRUE(size) << c.id;
        EXPECT_EQ(size->width, c.width) << c.id;
        EXPECT_EQ(size->height, c.height) << c.id;
        EXPECT_TRUE(size->fits()) << c.id;
    }
    // A header cut off before the size, or a format it does not read, gives no size rather than a
    // guess.
    for (const std::string& bytes : {std::string("GIF89a"), std::string("\x89PNG\r\n\x1a\n", 8),
                                     std::string("\xff\xd8\xff\xe0\0\x01", 6)})
        EXPECT_FALSE(PictureSize::of(bytes));
}

TEST(BitmapData, NeverWaitsOnAPictureThatIsNotARegularFile) {
    const TempFolder dir("wf-bitmapdata");
    const std::string path = (dir / "tiles.png").string();
    // The helper gets the path, a size one byte past MAX_FILE_BYTES, and a load that reports
    // "loaded" or the error text.
    expectEachRefusedAtOnce(path, PictureSize::MAX_FILE_BYTES + 1, [&path] {
        return BitmapData::loadFile(path) ? std::string("loaded") : BitmapData::lastError();
    });
}
