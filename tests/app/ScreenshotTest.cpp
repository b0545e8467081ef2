/*
 * Starts the built program as a child process, has it draw a scene into a PNG, and judges the run
 * by exit code, captured output and pixels. Pictures and logs go into a temporary folder owned by
 * the test. No reference picture is needed: a region counts as drawn when its most common colour
 * covers less than 95 percent of it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

// Runs the real program as CI does: no display, no sound card.
int runApp(const std::string& arguments, const std::filesystem::path& logFile) {
    // The child inherits the environment of the test process, so both variables must be set before
    // system() starts it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A shell parses this line, hence the quotes around paths. Error output joins the log, so a
    // failed check can print it.
    const std::string command = std::string(TALLOWMIR_APP_BINARY) + " " + arguments + " > '" + logFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // Anything but a normal exit gives -1, which matches none of the expected codes 0, 1 and 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The share of the most common colour in a part of the picture, given as fractions of its size: 1 for a
// flat area.
double flatness(SDL_Surface* picture, float left, float top, float right, float bottom) {
    // Pixels must be four bytes wide. In a 540 by 960 picture the board region covers x 54 to 431
    // and y 288 to 575, which makes 108864 samples.
    std::map<Uint32, int> counts;
    int samples = 0;
    for (int y = static_cast<int>(top * picture->h); y < static_cast<int>(bottom * picture->h); ++y)
        for (int x = static_cast<int>(left * picture->w); x < static_cast<int>(right * picture->w); ++x) {
            // Rows lie pitch bytes apart, which can be more than the pixels need, so the row is
            // found in bytes before the cast.
            const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
            // The mask drops alpha, so pixels that differ in nothing else count as one colour.
            ++counts[reinterpret_cast<const Uint32*>(row)[x] & 0x00ffffff];
            ++samples;
        }
    int most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    // A region without samples counts as flat and so fails the checks below.
    return samples ? static_cast<double>(most) / samples : 1;
}

TEST(Screenshot, PracticeMatchIsDrawnWithoutADisplay) {
    tests::TempFolder folder;
    const auto png = folder / "match.png";
    const int code = runApp("--scene InGame --screenshot '" + png.string() + "' --frames 240 --bot-level 2 --timer 1 --data-dir '" +
                                (folder / "data").string() + "'",
                            folder / "log.txt");
    const std::string log = readText(folder / "log.txt");
    ASSERT_EQ(code, 0) << log;
    EXPECT_NE(log.find("'InGame'"), std::string::npos) << log;

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The PNG may load in another layout; flatness() needs 32-bit pixels.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    // The board fills the middle of the screen: its cells and the lines between them.
    EXPECT_LT(flatness(picture, 0.1f, 0.3f, 0.8f, 0.6f), 0.95);
    // The letter bar at the bottom shows letters.
    EXPECT_LT(flatness(picture, 0.05f, 0.9f, 0.95f, 0.97f), 0.95);
    SDL_FreeSurface(picture);
}

TEST(Screenshot, AnySceneByNameAndAClearFailureForAMissingOne) {
    tests::TempFolder folder;
    const auto png = folder / "smoke.png";
    EXPECT_EQ(runApp("--scene Smoke --screenshot '" + png.string() + "' --frames 2 --data-dir '" + (folder / "data").string() + "'",
                     folder / "smoke.txt"),
              0)
        << readText(folder / "smoke.txt");
    EXPECT_TRUE(std::filesystem::exists(png));

    // Exit code 1 stands for a scene that cannot be shown, 2 for arguments that are refused.
    EXPECT_EQ(runApp("--scene NoSuchScene --screenshot '" + (folder / "none.png").string() + "' --data-dir '" +
                         (folder / "data").string() + "'",
                     folder / "none.txt"),
              1);
    EXPECT_NE(readText(folder / "none.txt").find("NoSuchScene"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));

    EXPECT_EQ(runApp("--bot-level 9", folder / "usage.txt"), 2);
    EXPECT_NE(readText(folder / "usage.txt").find("usage"), std::string::npos);
}

}  // namespace
