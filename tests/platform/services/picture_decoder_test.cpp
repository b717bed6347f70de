/*
 * Tests PictureDecoder. queue(id, file) lines files up for decoding, start() lets a thread decode
 * them ahead, and take(id) hands a result over once, whoever decoded it. forget drops queued ids.
 * The file also checks that decodeAhead, the thread's path, prepares a picture for its first
 * drawing, while decode, the caller's path, does not.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/PictureDecoder.h"
#include "support/TempFolder.h"

namespace {

using platform::PictureDecoder;

// Each queued picture is handed over once, whether the thread or the caller decoded it, and a
// forgotten one never; a file that is no picture gives its reason instead.
TEST(PictureDecoder, HandsEachQueuedPictureOverOnceUnlessForgotten) {
    const TempFolder folder{"wf-decoder"};
    const std::string picture = (folder.path() / "a.png").string();
    // A 3x2 picture at half alpha, so a premultiplied or otherwise altered copy would not read
    // back as 0x80102030.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x80102030u);
    ASSERT_EQ(IMG_SavePNG(s, picture.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    const std::string missing = (folder.path() / "gone.png").string();

    const struct {
        bool started;
        const char* forgotten;  // nullptr: nothing; "": everything
        bool aKept, bKept;
    } cases[] = {
        {false, nullptr, true, true}, {true, nullptr, true, true}, {false, "a", false, true},
        {true, "a", false, true},     {true, "", false, false},    {false, "", false, false},
    };
    for (const auto& c : cases) {
        PictureDecoder decoder;
        decoder.queue("a", picture);
        decoder.queue("b", missing);
        // "a" is queued again with the missing file, yet take("a") is still expected to give the
        // picture, so the later queue does not replace it.
        decoder.queue("a", missing);
        if (c.started) decoder.start();
        if (c.forgotten) decoder.forget(c.forgotten);
        const auto a = decoder.take("a");
        ASSERT_EQ(a.has_value(), c.aKept) << c.started << c.forgotten;
        if (a) {
            ASSERT_TRUE(a->picture);
            EXPECT_EQ(a->picture->width(), 3);
            EXPECT_EQ(a->picture->getPixel32(2, 1), 0x80102030u);
            EXPECT_EQ(a->error, "");
        }
        const auto b = decoder.take("b");
        ASSERT_EQ(b.has_value(), c.bKept) << c.started << c.forgotten;
        if (b) {
            EXPECT_FALSE(b->picture);
            // The reason names the file that could not be read.
            EXPECT_NE(b->error.find(missing), std::string::npos) << b->error;
        }
        // Handed over once: a second take gives nothing.
        EXPECT_FALSE(decoder.take("a"));
        EXPECT_FALSE(decoder.take("never queued"));
        EXPECT_FALSE(decoder.take(""));
    }
}

// The thread's decoding also prepares the first drawing: the caller's does not, and the
// premultiplied copy is made only when asked for and only for a picture that is not opaque.
TEST(PictureDecoder, DecodingAheadPreparesTheFirstDrawing) {
    const TempFolder folder{"wf-decoder-ahead"};
    const auto saved = [&folder](const char* name, uint32_t argb) {
        const std::string file = (folder.path() / name).string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return file;
    };
    const std::string seeThrough = saved("half.png", 0x80102030u);
    const std::string opaque = saved("whole.png", 0xff102030u);

    // Premultiplying 0x80102030 scales each colour by 0x80/0xff: 0x10 becomes 0x08, 0x20 becomes
    // 0x10 and 0x30 becomes 0x18, giving 0x80081018. An opaque picture is expected to get no copy.
    const struct {
        const std::string& file;
        bool premultiplied;
        bool opaque;
        uint32_t premultipliedPixel;  // 0: no copy
    } cases[] = {
        {seeThrough, true, false, 0x80081018u},
        {seeThrough, false, false, 0},
        {opaque, true, true, 0},
        {opaque, false, true, 0},
    };
    for (const auto& c : cases) {
        const auto decoded = PictureDecoder::decodeAhead(c.file, c.premultiplied);
        ASSERT_TRUE(decoded.picture) << decoded.error;
        EXPECT_EQ(decoded.picture->preparedOpaque(), c.opaque) << c.file;
        const SDL_Surface* copy = decoded.picture->preparedPremultiplied();
        ASSERT_EQ(copy != nullptr, c.premultipliedPixel != 0) << c.file << c.premultiplied;
        if (copy) {
            // Index 5 is x 2, y 1 in rows three pixels wide with no padding.
            EXPECT_EQ(static_cast<const uint32_t*>(copy->pixels)[5], c.premultipliedPixel);
        }
        // The picture itself keeps its straight-alpha pixels; only the copy is premultiplied.
        EXPECT_EQ(decoded.picture->getPixel32(2, 1), c.opaque ? 0xff102030u : 0x80102030u);
        // The caller's decode prepares nothing, so even the opaque file is not marked opaque.
        EXPECT_FALSE(PictureDecoder::decode(c.file).picture->preparedOpaque());
    }
}

}  // namespace
