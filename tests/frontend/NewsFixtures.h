/*
 * Builds what news tests need: a service connection whose HTTP side is scripted, the opening bytes
 * of a PNG, news entries as JSON and two scene objects. A test prepares answers through scripted()
 * and calls connect(), which makes the connection the one current() returns before attaching it to
 * the engine. The JSON helpers keep no state and only return data, so a test can combine them
 * freely in the scene it loads.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include <memory>

#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"

namespace tallowmir {

// A service connection over a scripted transport, made current and polled by the engine's frames.
class ScriptedConnection {
public:
    ScriptedConnection() {
        auto transport = std::make_unique<platform::services::ScriptedHttpTransport>();
        // The raw pointer is taken before the move below leaves transport null. The connection
        // then owns the object, so script is valid only as long as connection is.
        script = transport.get();
        connection = std::make_unique<platform::services::ServiceConnection>(std::move(transport), "http://web.test",
                                                                             platform::services::ServiceSettings{});
        connection->reachability().setInterval(0);
    }
    ~ScriptedConnection() {
        // Unregisters only itself: if another connection was made current in the meantime, that
        // one keeps its place. Without the reset, current() would return a destroyed object.
        if (platform::services::ServiceConnection::current() == connection.get())
            platform::services::ServiceConnection::setCurrent(nullptr);
    }
    void connect(platform::engine::Engine& engine) {
        platform::services::ServiceConnection::setCurrent(connection.get());
        connection->attach(engine);
    }
    platform::services::ScriptedHttpTransport& scripted() { return *script; }

private:
    std::unique_ptr<platform::services::ServiceConnection> connection;
    platform::services::ScriptedHttpTransport* script = nullptr;
};

// The start of a PNG of the given size: enough for the headless picture decoder.
inline std::string pngOfSize(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is explicit because the text starts with zero bytes, at which a plain C string
    // would end.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Width and height take four bytes each, highest byte first: 300 becomes 00 00 01 2c.
    for (const int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 255));
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return png;
}

// The path is joined straight to the host, so it must begin with a slash; clickUrl goes in
// unchanged.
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
    // The badge is referenced by its path from the root, so renaming Canvas, NewsButton or Badge
    // means changing newsNotificationInst too.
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
