#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

// The app's command line:
//   --scene NAME        open this scene instead of the first scene (for developers)
//   --practice          open a practice match against the bot at once (for developers)
//   --bot-level 0..4    the practice bot's level      --timer 0..3   the move timer option
//   --data-dir DIR      the app's data folder (else TALLOWMIR_DATA_DIR, else the XDG data folder)
//   --frames N          stop after N frames
//   --screenshot FILE   no window: run the frames on the test clock and write the last one as a PNG
//   --size WxH          the window's (or the screenshot's) size in pixels, 540x960 unless given
//   --services URL      a running tallowmir-services (else TALLOWMIR_SERVICES_URL, else started inside the app)
struct AppOptions {
    std::optional<std::string> scene;
    bool practice = false;
    std::optional<int> botLevel;
    std::optional<int> timer;
    std::filesystem::path dataDir;
    long long frames = -1;  // -1: until the window closes
    std::filesystem::path screenshot;
    int width = 540;
    int height = 960;
    std::string servicesUrl;

    bool takesScreenshot() const { return !screenshot.empty(); }

    // False with a message (which includes the usage) for anything it does not understand.
    static bool parse(const std::vector<std::string>& arguments, AppOptions& options, std::string& error);
    static const char* usage();
};

}  // namespace platform::sdl
