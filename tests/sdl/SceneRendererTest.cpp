/*
 * Renders small JSON scenes to PNG files and compares chosen pixels with the colours they should
 * have. Builder functions at the top make the canvases, images, labels, cameras and meshes as
 * JSON, and each test puts them into a harness, loads the scene, steps it so that layout is up to
 * date, and draws it through a RenderFixture. The tests cover a table of single features, scaling,
 * sprites from files, mirrored cards, reuse of text pictures, and sprites made from downloaded
 * bytes. The pixel positions follow from the 90 x 160 picture size, so changing it means working
 * them all out again.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/physics/PhysicsComponents.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/ui/RuntimeSprites.h"
#include "platform/ui/UiSystem.h"
#include "tests/sdl/RenderFixture.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using sdltest::Rgb;

// The canvas, the camera and the fixture all take this size, which keeps one unit equal to one
// pixel at scale 1.
constexpr int kWidth = 90;
constexpr int kHeight = 160;
const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};
const std::string kBlock = "\xe2\x96\x88";  // a full block, so a probe inside the glyph sees its colour

// The extra fields are merged last, so they can add a sprite or a fill and would also replace the
// colour if they named it.
json image(const std::string& name, const std::string& color, json rect, json extra = json::object()) {
    json fields = {{"color", color}};
    fields.update(extra);
    return {{"name", name}, {"rect", std::move(rect)}, {"components", json::array({{{"type", "Image"}, {"fields", fields}}})}};
}

// Offsets count from the parent's centre with y up, while probes count from the top: y = 40 lands
// on row 80 - 40 = 40, and y = -40 on row 120.
json centred(float width, float height, float x = 0, float y = 0) {
    return {{"anchoredPosition", {x, y}}, {"sizeDelta", {width, height}}};
}

// The label's rectangle is wider and taller than most of the texts put in it, so the font size and
// not the box decides which pixels are covered.
json text(const std::string& value, int fontSize) {
    return {{"name", "Label"},
            {"rect", centred(90, 100)},
            {"components",
             json::array({{{"type", "Text"},
                           {"fields", {{"text", value}, {"fontSize", fontSize}, {"alignment", 4}, {"color", "#ffffff"}}}}})}};
}

// The group fills the whole canvas, so its child keeps the place it would have without it and only
// the alpha changes.
json group(float alpha, json child) {
    return {{"name", "Group"},
            {"rect", centred(90, 160)},
            {"components", json::array({{{"type", "CanvasGroup"}, {"fields", {{"alpha", alpha}}}}})},
            {"children", json::array({std::move(child)})}};
}

// A screen canvas whose units are the picture's pixels.
json screenCanvas(json children) {
    // The reference resolution equals the screen size the tests set, so the canvas is not scaled.
    return {{"name", "Canvas"},
            {"components", json::array({{{"type", "Canvas"}, {"fields", {{"referenceResolution", {kWidth, kHeight}}}}}})},
            {"children", std::move(children)}};
}

// The 3D view: one world unit a pixel, the world's origin at the picture's centre.
json camera(float x = 0) {
    // The orthographic size is half the visible height: 80 units above and 80 below the centre
    // make 160 units for 160 pixels. The camera stands at z = -100, so content with a smaller z is
    // nearer to it.
    return {{"name", "Camera"},
            {"position", {x, 0, -100}},
            {"components", json::array({{{"type", "OrthographicCamera"}, {"fields", {{"orthographicSize", kHeight / 2}}}}})}};
}

// A world canvas's rectangle places it in x and y; its depth is the position's z.
json worldCanvas(const std::string& name, json position, json children) {
    // The position is written twice, once for the object and once as the rectangle's anchored
    // position, and the two must agree in x and y.
    return {{"name", name},
            {"position", position},
            {"rect", {{"anchoredPosition", {position[0], position[1]}}, {"sizeDelta", {200, 200}}}},
            {"components", json::array({{{"type", "Canvas"}, {"fields", {{"worldSpace", true}}}}})},
            {"children", std::move(children)}};
}

// A text mesh has no rectangle and no canvas; its position alone places it in the world.
json textMesh(const std::string& value, const std::string& color, json position) {
    return {{"name", "Mesh"},
            {"position", std::move(position)},
            {"components",
             json::array({{{"type", "TextMesh"}, {"fields", {{"text", value}, {"color", color}, {"fontSize", 24}}}}})}};
}

struct Probe {
    int x;
    int y;  // from the top, as in the file
    Rgb expected;
};

// The name does double duty as the trace message and as the PNG's file name, so it has to be
// unique and free of path separators.
struct DrawCase {
    const char* name;
    json objects;
    std::vector<Probe> probes;
};

// The centre of the picture is (45, 80).
std::vector<DrawCase> drawCases() {
    // Centred on (45, 80), this covers columns 25 to 65 and rows 60 to 100. That is why (27, 62)
    // is red just inside a corner, (70, 80) is black just outside, and (28, 80) still shows red
    // beside a 20-wide image laid on top, which covers only columns 35 to 55.
    const json red40 = image("Red", "#ff0000", centred(40, 40));
    // An 80-wide fill spans columns 5 to 85: a quarter from the left ends at 5 + 20 = 25, so 22 is
    // red and 28 black. The faded half fill ends at 45 and has alpha 128 of 255, giving (0, 0,
    // 128) over black and (127, 0, 128) over red. A turn of 60 degrees halves a 40-unit side, as
    // its cosine is 0.5, so the red card covers columns 35 to 55. In the depth case the nearer
    // canvas is listed first, so drawing in list order would fail it.
    return {
        {"plain image", json::array({screenCanvas({red40})}), {{45, 80, kRed}, {27, 62, kRed}, {10, 10, kBlack}, {70, 80, kBlack}}},
        {"alpha group at 0 hides", json::array({screenCanvas({group(0, red40)})}), {{45, 80, kBlack}}},
        {"alpha group at 0.5 halves", json::array({screenCanvas({group(0.5f, red40)})}), {{45, 80, {128, 0, 0}}}},
        {"horizontal fill of a quarter from the left",
         json::array({screenCanvas({image("Fill", "#ff0000", centred(80, 40), {{"type", 1}, {"fillAmount", 0.25f}})})}),
         {{8, 80, kRed}, {22, 80, kRed}, {28, 80, kBlack}, {80, 80, kBlack}}},
        {"horizontal fill of a half from the right",
         json::array({screenCanvas({image("Fill", "#00ff00", centred(80, 40), {{"type", 1}, {"fillOrigin", 1}, {"fillAmount", 0.5f}})})}),
         {{20, 80, kBlack}, {70, 80, kGreen}}},
        {"a faded fill blends over an opaque image",
         json::array({screenCanvas({red40, image("Fill", "#0000ff80", centred(80, 40), {{"type", 1}, {"fillAmount", 0.5f}})})}),
         {{15, 80, {0, 0, 128}}, {30, 80, {127, 0, 128}}, {50, 80, kRed}}},
        {"empty fill draws nothing",
         json::array({screenCanvas({image("Fill", "#ff0000", centred(80, 40), {{"type", 1}, {"fillAmount", 0}})})}),
         {{45, 80, kBlack}}},
        {"later sibling in front", json::array({screenCanvas({red40, image("Green", "#00ff00", centred(20, 20))})}),
         {{45, 80, kGreen}, {28, 80, kRed}}},
        {"mask clips its children",
         json::array({screenCanvas({{{"name", "Mask"},
                                     {"rect", centred(20, 20)},
                                     {"components", json::array({{{"type", "RectMask"}}})},
                                     {"children", json::array({image("Big", "#0000ff", centred(60, 60))})}}})}),
         {{45, 80, kBlue}, {30, 80, kBlack}}},
        {"text in the label's colour", json::array({screenCanvas({text(kBlock + kBlock, 30)})}), {{45, 80, kWhite}}},
        {"text colour from a rich-text tag",
         json::array({screenCanvas({text("<color=#00ff00>" + kBlock + kBlock + "</color>", 30)})}), {{45, 80, kGreen}}},
        {"text size from a rich-text tag",
         json::array({screenCanvas({text("<size=70>" + kBlock + "</size>", 10)})}), {{45, 60, kWhite}}},
        {"small text stays small", json::array({screenCanvas({text(kBlock, 10)})}), {{45, 60, kBlack}}},
        {"a quarter-turned label is drawn across",  // a row of blocks becomes a column
         json::array({screenCanvas({{{"name", "Label"}, {"rotation", {0, 0, -90}}, {"rect", centred(60, 20)},
                                     {"components", json::array({{{"type", "Text"},
                                                                  {"fields", {{"text", kBlock + kBlock + kBlock}, {"fontSize", 16},
                                                                              {"alignment", 4}, {"color", "#ffffff"}}}}})}}})}),
         {{45, 70, kWhite}, {45, 90, kWhite}, {30, 80, kBlack}, {60, 80, kBlack}}},
        {"a screen picture turned about its upright axis is drawn narrower, aspect kept or not",
         json::array({screenCanvas({{{"name", "Card"}, {"rotation", {0, 60, 0}}, {"rect", centred(40, 40, 0, 30)},
                                     {"components", json::array({{{"type", "Image"}, {"fields", {{"color", "#ff0000"}, {"preserveAspect", true}}}}})}},
                                    {{"name", "Card"}, {"rotation", {60, 0, 0}}, {"rect", centred(40, 40, 0, -30)},
                                     {"components", json::array({{{"type", "Image"}, {"fields", {{"color", "#00ff00"}}}}})}}})}),
         {{45, 50, kRed}, {36, 50, kRed}, {32, 50, kBlack}, {58, 50, kBlack}, {45, 35, kRed},
          {45, 110, kGreen}, {27, 110, kGreen}, {45, 101, kGreen}, {45, 97, kBlack}, {45, 124, kBlack}}},
        {"world canvas through the camera",
         json::array({camera(), worldCanvas("Board", {20, 0, 0}, {image("Cell", "#ff0000", centred(20, 20))})}),
         {{65, 80, kRed}, {45, 80, kBlack}}},
        {"the camera's position moves the view",
         json::array({camera(20), worldCanvas("Board", {20, 0, 0}, {image("Cell", "#ff0000", centred(20, 20))})}),
         {{45, 80, kRed}, {65, 80, kBlack}}},
        {"nearer 3D content in front of farther",
         json::array({camera(), worldCanvas("Near", {0, 0, 0}, {image("Cell", "#00ff00", centred(20, 20))}),
                      worldCanvas("Far", {0, 0, 50}, {image("Cell", "#ff0000", centred(40, 40))})}),
         {{45, 80, kGreen}, {28, 80, kRed}}},
        {"turned 3D content is drawn turned",
         json::array({camera(), worldCanvas("Board", {0, 0, 0}, {{{"name", "Tile"}, {"rotation", {0, 0, 90}},
                                                                  {"rect", centred(40, 10)},
                                                                  {"components", json::array({{{"type", "Image"}, {"fields", {{"color", "#ff0000"}}}}})}}})}),
         {{45, 65, kRed}, {45, 95, kRed}, {60, 80, kBlack}}},
        {"turned text mesh",
         json::array({camera(), {{"name", "Mesh"}, {"rotation", {0, 0, 90}},
                                 {"components", json::array({{{"type", "TextMesh"}, {"fields", {{"text", "\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88"}, {"color", "#0000ff"}, {"fontSize", 12}}}}})}}}),
         {{45, 68, kBlue}, {45, 92, kBlue}, {60, 80, kBlack}}},
        {"text mesh at its place through the camera",
         json::array({camera(), textMesh(kBlock, "#0000ff", {0, 30, 0})}), {{45, 50, kBlue}, {45, 80, kBlack}}},
        {"screen canvas in front of the 3D view",
         json::array({camera(), worldCanvas("Board", {0, 0, 0}, {image("Cell", "#ff0000", centred(40, 40))}),
                      screenCanvas({image("Green", "#00ff00", centred(20, 20))})}),
         {{45, 80, kGreen}, {28, 80, kRed}}},
    };
}

TEST(SceneRenderer, DrawsEachCaseAsExpected) {
    tests::TempFolder folder;
    for (const DrawCase& c : drawCases()) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so objects and cameras from the case before cannot show up
        // in this picture.
        tests::SceneHarness harness;
        platform::ui::install(harness.engine());
        platform::physics::registerComponents(harness.registry());
        platform::ui::UiSystem::of(harness.engine())->setScreenSize({kWidth, kHeight});
        platform::sdl::SceneRenderer::fitCameras(harness.engine(), {kWidth, kHeight});
        harness.putScene("Case", {{"objects", c.objects}});
        ASSERT_TRUE(harness.loadScene("Case"));
        // The scene's camera exists only after the load, so this is the call that fits it to the
        // screen, before the step and the drawing use it.
        platform::sdl::SceneRenderer::fitCameras(harness.engine(), {kWidth, kHeight});
        harness.step();

        sdltest::RenderFixture picture(kWidth, kHeight);
        picture.render(harness.engine(), folder / (std::string(c.name) + ".png"));
        // The default tolerance of 12 a channel absorbs rounding in blending, such as 127 against
        // 128, and is far too small to confuse the pure colours.
        for (const Probe& p : c.probes) {
            const Rgb seen = picture.pixel(p.x, p.y);
            EXPECT_TRUE(seen.near(p.expected)) << "at (" << p.x << ", " << p.y << ") saw " << seen.r << "," << seen.g
                                               << "," << seen.b << " wanted " << p.expected.r << "," << p.expected.g
                                               << "," << p.expected.b;
        }
    }
}

// The game's screen drawn at twice its size: shapes, text and the 3D view all grow together.
TEST(SceneRenderer, DrawsTheGameScreenScaledToTheWindow) {
    tests::SceneHarness harness;
    platform::ui::install(harness.engine());
    platform::physics::registerComponents(harness.registry());
    // The game screen stays 90 x 160 although the picture below is twice that; only the scale
    // passed to render() joins the two.
    platform::ui::UiSystem::of(harness.engine())->setScreenSize({kWidth, kHeight});
    // Game positions double in the picture. The blue cell at world y = 40 is centred on game row
    // 40, picture row 80, and its 10 units become rows 70 to 90, so row 90 is already black. The
    // red image is centred on game row 120, picture row 240, and covers columns 70 to 110, so 71
    // is red and 66 black.
    const json objects = json::array({camera(), worldCanvas("Board", {0, 40, 0}, {image("Cell", "#0000ff", centred(10, 10))}),
                                      screenCanvas({image("Red", "#ff0000", centred(20, 20, 0, -40)), text(kBlock, 10)})});
    harness.putScene("Case", {{"objects", objects}});
    ASSERT_TRUE(harness.loadScene("Case"));
    platform::sdl::SceneRenderer::fitCameras(harness.engine(), {kWidth, kHeight});
    harness.step();
    tests::TempFolder folder;
    sdltest::RenderFixture picture(kWidth * 2, kHeight * 2);
    picture.render(harness.engine(), folder / "twice.png", 2);
    // Unscaled, the block would cover about rows 155 to 165, so the probe at 152 below tells a
    // scaled glyph from one merely moved to the right place.
    EXPECT_TRUE(picture.pixel(90, 160).near(kWhite));       // the block of a 10-unit text is 20 pixels tall
    EXPECT_TRUE(picture.pixel(90, 152).near(kWhite));
    EXPECT_TRUE(picture.pixel(90, 240).near(kRed));         // 40 units below the centre
    EXPECT_TRUE(picture.pixel(71, 240).near(kRed));         // 20 units wide: 40 pixels
    EXPECT_TRUE(picture.pixel(66, 240).near(kBlack));
    EXPECT_TRUE(picture.pixel(90, 80).near(kBlue));         // 40 world units above the centre
    EXPECT_TRUE(picture.pixel(90, 90).near(kBlack));
}

// A sprite named by an image is its PNG under the assets, tinted by the image's colour; a name with no file
// is drawn as the plain colour and logged once.
TEST(SceneRenderer, DrawsSpritesFromPngFilesAndPlainColourWithoutOne) {
    tests::TempFolder folder;
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets / "Sprites" / "Board");
    // Two pixels are enough: stretched over an 80-wide image, the left one covers columns 5 to 45
    // and the right one 45 to 85.
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(stripes->pixels);
    pixels[0] = SDL_MapRGBA(stripes->format, 255, 255, 255, 255);
    pixels[1] = SDL_MapRGBA(stripes->format, 0, 0, 255, 255);
    ASSERT_EQ(IMG_SavePNG(stripes, (assets / "Sprites" / "Board" / "Stripes.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(stripes, (folder / "Outside.png").c_str()), 0);
    // The files are on disk by now and the renderer loads its own copy from there, so the surface
    // is no longer needed.
    SDL_FreeSurface(stripes);

    tests::SceneHarness harness;
    platform::ui::install(harness.engine());
    platform::ui::UiSystem::of(harness.engine())->setScreenSize({kWidth, kHeight});
    // The three images are centred on rows 40, 120 and 80. Tinting multiplies each channel: white
    // by red is red, and blue by red is black, because the two share no channel.
    harness.putScene("Case", {{"objects", json::array({screenCanvas({
                                               image("Striped", "#ff0000", centred(80, 40, 0, 40), {{"sprite", "Board/Stripes"}}),
                                               image("Missing", "#00ff00", centred(80, 40, 0, -40), {{"sprite", "Board/Nothing"}}),
                                               image("Escaping", "#0000ff", centred(10, 10, 0, 0), {{"sprite", "../Outside"}}),
                                           })})}});
    ASSERT_TRUE(harness.loadScene("Case"));
    harness.step();
    // The fixture gets the assets folder itself; the sprite name Board/Stripes is then looked up
    // below its Sprites folder with .png added.
    sdltest::RenderFixture picture(kWidth, kHeight, {assets});
    picture.render(harness.engine(), folder / "sprites.png");
    // Drawn twice so that the count below shows the missing file is reported once and not at each
    // draw.
    picture.render(harness.engine(), folder / "sprites.png");
    EXPECT_TRUE(picture.pixel(20, 40).near(kRed));   // the white half tinted red
    EXPECT_TRUE(picture.pixel(70, 40).near(kBlack)); // the blue half tinted red
    EXPECT_TRUE(picture.pixel(45, 120).near(kGreen));
    EXPECT_TRUE(picture.pixel(45, 80).near(kBlue));  // a name leaving the assets is no file either
    // Each matching line adds one, since a true comparison counts as 1 in the sum.
    int missingLines = 0;
    for (const auto& line : harness.log().lines()) missingLines += line.text.find("Board/Nothing") != std::string::npos;
    EXPECT_EQ(missingLines, 1);
}

// A flat picture turned past its edge is seen from behind: mirrored on that axis, as a card would be.
TEST(SceneRenderer, DrawsAScreenPictureTurnedPastItsEdgeMirrored) {
    tests::TempFolder folder;
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets / "Sprites");
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(stripes->pixels);
    // Different colours in the two halves make the picture asymmetric; with equal halves a
    // mirrored card would look like an upright one.
    pixels[0] = SDL_MapRGBA(stripes->format, 255, 0, 0, 255);
    pixels[1] = SDL_MapRGBA(stripes->format, 0, 0, 255, 255);
    ASSERT_EQ(IMG_SavePNG(stripes, (assets / "Sprites" / "Halves.png").c_str()), 0);
    SDL_FreeSurface(stripes);

    tests::SceneHarness harness;
    platform::ui::install(harness.engine());
    platform::ui::UiSystem::of(harness.engine())->setScreenSize({kWidth, kHeight});
    // Yaw turns the card about its upright axis. At 180 degrees the cosine is -1, so the width
    // stays 80 while left and right change places.
    auto card = [](float yaw, float y) {
        return json{{"name", "Card"}, {"rotation", {0, yaw, 0}}, {"rect", centred(80, 40, 0, y)},
                    {"components", json::array({{{"type", "Image"}, {"fields", {{"color", "#ffffff"}, {"sprite", "Halves"}}}}})}};
    };
    // The upright card is on row 40 and the turned one on row 120, so one drawing shows both.
    harness.putScene("Case", {{"objects", json::array({screenCanvas({card(0, 40), card(180, -40)})})}});
    ASSERT_TRUE(harness.loadScene("Case"));
    harness.step();
    sdltest::RenderFixture picture(kWidth, kHeight, {assets});
    picture.render(harness.engine(), folder / "mirrored.png");
    EXPECT_TRUE(picture.pixel(20, 40).near(kRed));    // upright: red on the left
    EXPECT_TRUE(picture.pixel(70, 40).near(kBlue));
    EXPECT_TRUE(picture.pixel(20, 120).near(kBlue));  // from behind: red on the right
    EXPECT_TRUE(picture.pixel(70, 120).near(kRed));
}

TEST(SceneRenderer, KeepsOnePictureForTextDrawnEveryFrame) {
    tests::SceneHarness harness;
    platform::ui::install(harness.engine());
    platform::ui::UiSystem::of(harness.engine())->setScreenSize({kWidth, kHeight});
    // The colour tag splits the label into differently coloured parts, so the check also covers
    // text that may need more than one picture.
    harness.putScene("Case", {{"objects", json::array({screenCanvas({text("<color=red>AB</color> CD", 12)})})}});
    ASSERT_TRUE(harness.loadScene("Case"));
    harness.step();
    tests::TempFolder folder;
    sdltest::RenderFixture picture(kWidth, kHeight);
    picture.render(harness.engine(), folder / "first.png");
    // Only the size after the first draw is remembered and no exact number is demanded, because
    // how many pictures a label takes is up to the renderer.
    const size_t afterFirst = picture.renderer().textTextures().size();
    EXPECT_GE(afterFirst, 1u);
    // Nothing in the scene changes between these draws, so each text picture must be found again;
    // making new ones would raise the count and use up memory frame after frame.
    for (int i = 0; i < 5; ++i) picture.render(harness.engine(), folder / "again.png");
    EXPECT_EQ(picture.renderer().textTextures().size(), afterFirst);
}

// The bytes of a 16 x 8 picture, white on the left and blue on the right, as the web service sends them.
std::string stripesFile(bool jpeg) {
    // Each colour gets a block of 8 x 8 pixels, the unit JPEG compresses in, so the two colours
    // hardly bleed into each other.
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(stripes->pixels);
    // The pitch is in bytes, and a pixel is four of them, so pitch / 4 is the step from one row to
    // the next.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[y * stripes->pitch / 4 + x] = x < 8 ? SDL_MapRGBA(stripes->format, 255, 255, 255, 255)
                                                       : SDL_MapRGBA(stripes->format, 0, 0, 255, 255);
    tests::TempFolder folder;
    const std::filesystem::path file = folder / "stripes";
    // The file has no extension; the function called, not the name, decides the format, and the
    // bytes must later be recognised by their content.
    const int saved = jpeg ? IMG_SaveJPG(stripes, file.c_str(), 100) : IMG_SavePNG(stripes, file.c_str());
    SDL_FreeSurface(stripes);
    // ASSERT cannot be used here, as it returns without a value and this function returns a
    // string.
    EXPECT_EQ(saved, 0);
    // Binary mode keeps the bytes as they are, and they are all read into the string before the
    // temporary folder goes out of scope.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Downloaded bytes become a sprite an image shows; a released one is a plain colour again, and bytes that
// are no picture make no sprite.
TEST(SceneRenderer, DrawsRuntimeSpritesFromDownloadedBytesUntilReleased) {
    tests::SceneHarness harness;
    platform::ui::install(harness.engine());
    platform::ui::UiSystem::of(harness.engine())->setScreenSize({kWidth, kHeight});
    auto& sprites = platform::ui::RuntimeSprites::of(harness.engine());
    // The decoder has to be in place before the first createFromBytes(), which needs it to read
    // the bytes; the sprites take ownership of it.
    sprites.setDecoder(std::make_unique<platform::sdl::SdlPictureDecoder>());
    // On success the result holds the sprite's name, which goes into an image's sprite field below
    // just like a file's name.
    const auto png = sprites.createFromBytes(stripesFile(false), "news 1");
    const auto jpeg = sprites.createFromBytes(stripesFile(true), "news 2");
    ASSERT_TRUE(png && jpeg);
    EXPECT_FALSE(sprites.createFromBytes("<html>404</html>", "news 3"));
    EXPECT_TRUE(harness.log().contains("the picture of news 3 cannot be read"));
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so the first 40 still look like a
    // PNG of the right size but hold no pixel data. Such a picture must be refused whole, not
    // drawn half.
    EXPECT_FALSE(sprites.createFromBytes(stripesFile(false).substr(0, 40), "news 4")) << "a cut download";
    // The two refused pictures leave no entry behind.
    EXPECT_EQ(sprites.count(), 2u);

    // Both images are white, so the tint changes nothing and the probes see the decoded colours
    // themselves.
    harness.putScene("Case", {{"objects", json::array({screenCanvas({
                                               image("Png", "#ffffff", centred(80, 40, 0, 40), {{"sprite", *png}}),
                                               image("Jpeg", "#ffffff", centred(80, 40, 0, -40), {{"sprite", *jpeg}}),
                                           })})}});
    ASSERT_TRUE(harness.loadScene("Case"));
    harness.step();
    tests::TempFolder folder;
    sdltest::RenderFixture picture(kWidth, kHeight);
    picture.render(harness.engine(), folder / "runtime.png");
    EXPECT_TRUE(picture.pixel(20, 40).near(kWhite));
    EXPECT_TRUE(picture.pixel(70, 40).near(kBlue));
    // JPEG is lossy even at quality 100, hence 40 instead of the default 12; white and blue are
    // still 255 apart in red and green.
    EXPECT_TRUE(picture.pixel(20, 120).near(kWhite, 40)) << "a JPEG's colours are near, not exact";
    EXPECT_TRUE(picture.pixel(70, 120).near(kBlue, 40));

    // The JPEG re-encoded as PNG reads back as the same picture.
    ASSERT_TRUE(sprites.writePng(*jpeg, folder / "shared img.png"));
    // Loading the file with SDL_image and not through the sprites shows that it is a real picture
    // of the original 16 x 8 size.
    SDL_Surface* written = IMG_Load((folder / "shared img.png").c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->w, 16);
    EXPECT_EQ(written->h, 8);
    SDL_FreeSurface(written);

    // The image in the scene still names the released sprite, so the next drawing has to do
    // without it.
    sprites.release(*png);
    picture.render(harness.engine(), folder / "released.png");
    // The right half is probed because it was blue before; the left half was white already and
    // would prove nothing.
    EXPECT_TRUE(picture.pixel(70, 40).near(kWhite)) << "a released sprite is drawn as the plain colour";
    // A released name has no picture left to write, which is reported by the return value.
    EXPECT_FALSE(sprites.writePng(*png, folder / "gone.png"));
}

}  // namespace
