#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/FrameSystem.h"
#include "platform/services/HttpTransport.h"

namespace tallowmir {

// Polls a test's transport at the start of every frame, as the app's connection does.
class TransportPoll : public platform::engine::FrameSystem {
public:
    explicit TransportPoll(platform::services::HttpTransport& transport) : transport(transport) {}
    void input(platform::engine::Engine&) override { transport.poll(); }

private:
    platform::services::HttpTransport& transport;
};

// The start of a PNG of the given size: enough for the headless picture decoder.
inline std::string pngOfSize(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (const int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 255));
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return png;
}

inline nlohmann::json newsItem(const std::string& picturePath, const std::string& clickUrl) {
    return {{"newsImg_URL", "http://web.test" + picturePath}, {"newsClick_URL", clickUrl}, {"specialAction", ""},
            {"specialActionDataURL", ""}};
}

// The run's news checker, which survives scene loads.
inline nlohmann::json newsCheckerObject() {
    return {{"name", "News"}, {"components", nlohmann::json::array({{{"type", "NewsLoadVersion"}}})}};
}

// A news button with its badge (hidden in the layout) that opens the real news screen.
inline nlohmann::json newsButtonObject() {
    using nlohmann::json;
    return {{"name", "Canvas"},
            {"components", json::array({{{"type", "Canvas"}, {"fields", {{"referenceResolution", {1080, 1920}}}}}})},
            {"children",
             json::array({{{"name", "NewsButton"},
                           {"rect", {{"sizeDelta", {200, 200}}}},
                           {"components", json::array({{{"type", "Image"}},
                                                       {{"type", "Button"}},
                                                       {{"type", "NewsButtonController"},
                                                        {"fields", {{"newsPopUp", "Prefabs/NewsFeed/NewsFeedPopUp"}}}},
                                                       {{"type", "NewsFeedButtonController"},
                                                        {"fields", {{"newsNotificationInst", "Canvas/NewsButton/Badge"}}}}})},
                           {"children", json::array({{{"name", "Badge"}, {"active", false}}})}}})}};
}

}  // namespace tallowmir
