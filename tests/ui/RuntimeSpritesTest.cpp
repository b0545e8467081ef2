/*
 * Builds the first bytes of PNG and JPEG files by hand and checks what is made of them. The
 * decoder tests read the size out of such headers or refuse them; the sprite tests pass the same
 * bytes to an engine's RuntimeSprites, which returns a name under which the picture is later
 * looked up, written to a file or released. No real image is needed, since these tests look at
 * headers and stored bytes and never at pixels.
 */
#include "platform/ui/RuntimeSprites.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/ui/PictureHeaderDecoder.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::ui::PictureHeaderDecoder;
using platform::ui::RuntimeSprites;

// Takes ints so that values above 127, such as 0x89, can be listed without a narrowing error. Zero
// bytes are kept, where a plain string literal would end at the first one.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The start of a PNG file: signature and IHDR chunk for the given size.
std::string pngHead(int width, int height) {
    std::string head = bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    // PNG stores numbers with the highest byte first: a width of 320 becomes 0, 0, 1, 64.
    head += bytes({(width >> 24) & 255, (width >> 16) & 255, (width >> 8) & 255, width & 255});
    head += bytes({(height >> 24) & 255, (height >> 16) & 255, (height >> 8) & 255, height & 255});
    // Eight bits per channel, colour with alpha, three zero method bytes, then four bytes in the
    // checksum's place. The checksum is left at zero, so a decoder that verifies it would refuse
    // these heads.
    return head + bytes({8, 6, 0, 0, 0, 0, 0, 0, 0});
}

// A JPEG's start: SOI, an APP0 segment, then a baseline start of frame.
std::string jpegHead(int width, int height) {
    // JPEG puts the height before the width. A segment's length counts its own two bytes, so the 4
    // covers itself and the letters J and F.
    return bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 11, 8, (height >> 8) & 255, height & 255,
                  (width >> 8) & 255, width & 255, 3, 1, 0x22, 0});
}

TEST(PictureHeaderDecoder, ReadsTheSizeOfWholePngAndJpegHeadersOnly) {
    struct Case {
        std::string data;
        bool read;
        int width, height;
        const char* about;
    };
    // The cut PNG still holds both sizes in its 24 bytes and is refused all the same, because its
    // header is not whole. The cut JPEG ends after the frame's marker and length, just before the
    // size.
    const Case cases[] = {
        {pngHead(320, 160), true, 320, 160, "PNG"},
        {jpegHead(640, 480), true, 640, 480, "JPEG after an APP0 segment"},
        {pngHead(320, 160).substr(0, 24), false, 0, 0, "PNG cut inside its header"},
        {pngHead(0, 160), false, 0, 0, "PNG of no width"},
        {pngHead(100000, 10), false, 0, 0, "PNG larger than any picture the game shows"},
        {jpegHead(640, 480).substr(0, 12), false, 0, 0, "JPEG cut before its frame"},
        {bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 200, 1, 2}), false, 0, 0, "JPEG segment longer than the file"},
        {"<html>Not found</html>", false, 0, 0, "an error page"},
        {"", false, 0, 0, "nothing"},
    };
    for (const Case& c : cases) {
        PictureHeaderDecoder decoder;
        const auto picture = decoder.decode(c.data);
        ASSERT_EQ(picture.has_value(), c.read) << c.about;
        // A refused row has no size to compare.
        if (!picture) continue;
        EXPECT_EQ(picture->width, c.width) << c.about;
        EXPECT_EQ(picture->height, c.height) << c.about;
    }
}

TEST(RuntimeSprites, MakesNamedSpritesFromPictureBytesAndForgetsReleasedOnes) {
    tests::SceneHarness harness;
    RuntimeSprites& sprites = RuntimeSprites::of(harness.engine());
    // One engine has one RuntimeSprites, so separate callers share the same names.
    EXPECT_EQ(&RuntimeSprites::of(harness.engine()), &sprites);
    const auto first = sprites.createFromBytes(pngHead(4, 2), "news 1");
    const auto second = sprites.createFromBytes(pngHead(4, 2), "news 2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second) << "the same bytes twice are two sprites";
    EXPECT_TRUE(RuntimeSprites::isRuntimeName(*first));
    EXPECT_FALSE(RuntimeSprites::isRuntimeName("Board/Stripes"));
    ASSERT_NE(sprites.picture(*first), nullptr);
    EXPECT_EQ(sprites.picture(*first)->width, 4);

    // A failed creation gives no name, logs the label it was called with and leaves the count at
    // two.
    EXPECT_FALSE(sprites.createFromBytes("{\"error\": 404}", "news 3"));
    EXPECT_TRUE(harness.log().contains("the picture of news 3 cannot be read"));
    EXPECT_EQ(sprites.count(), 2u);

    sprites.release(*first);
    // Releasing a name twice changes nothing more: the count drops by one, not two.
    sprites.release(*first);
    EXPECT_EQ(sprites.picture(*first), nullptr);
    EXPECT_EQ(sprites.count(), 1u);
}

TEST(RuntimeSprites, WritesAPngPictureToAFileAndRefusesWhatItCannotEncode) {
    tests::SceneHarness harness;
    tests::TempFolder folder;
    RuntimeSprites& sprites = RuntimeSprites::of(harness.engine());
    // The tail after the header shows that all the bytes are kept and written, not just the part
    // the decoder reads.
    const std::string png = pngHead(4, 2) + "rest of the file";
    const auto pngSprite = sprites.createFromBytes(png, "share");
    const auto jpegSprite = sprites.createFromBytes(jpegHead(4, 2), "share");
    ASSERT_TRUE(pngSprite && jpegSprite);

    const auto file = folder / "shared img.png";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before writePng replaces it.
    std::ofstream(file) << "older picture";
    ASSERT_TRUE(sprites.writePng(*pngSprite, file));
    // Binary mode matters, as the PNG signature contains line-end bytes that a text stream may
    // translate.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png);

    EXPECT_FALSE(sprites.writePng(*jpegSprite, folder / "other.png")) << "the stand-in cannot re-encode a JPEG";
    // A refused write must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "other.png"));
    EXPECT_FALSE(sprites.writePng("runtime/999", folder / "none.png"));
    EXPECT_TRUE(harness.log().contains("no picture 'runtime/999'"));
}

}  // namespace
