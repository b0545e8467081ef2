/*
 * Times opening the news pop-up until its loading sign goes off, and closing it again. A scripted
 * transport answers the list request and the two picture requests from memory, so no network time
 * is counted. The screen gets its answers through the connection set as current and attached to
 * the engine, and frames on a clock moved by hand carry the work forward. Setting up the engine,
 * the answers and the pictures happens once, before the loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/FrontendComponents.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/RuntimeSprites.h"
#include "platform/ui/UiSystem.h"
#include "services/web/WebService.h"

namespace {

using namespace tallowmir;
using platform::services::HttpAnswer;
using platform::services::ScriptedHttpTransport;

// The news screen built from the stand-in service's default list (two banners), its answers and pictures
// already at hand: list, two picture decodes, two items under the holder, as frames run them.
void BM_NewsFeedBuild(benchmark::State& state) {
    auto clock = std::make_unique<platform::engine::ManualTimeSource>();
    platform::engine::ManualTimeSource& time = *clock;
    platform::engine::Engine engine(std::move(clock), std::make_unique<platform::engine::SeededRandom>(1));
    platform::ui::install(engine);
    registerFrontendComponents(engine.registry());
    engine.assets().addRoot(TALLOWMIR_ASSETS_DIR);
    platform::ui::RuntimeSprites::of(engine).setDecoder(std::make_unique<platform::sdl::SdlPictureDecoder>());

    auto scripted = std::make_unique<ScriptedHttpTransport>();
    // Ownership goes to the connection on the next line; the reference stays for adding the
    // answers further down.
    ScriptedHttpTransport& transport = *scripted;
    platform::services::ServiceConnection connection(std::move(scripted), "http://web.test", {});
    connection.reachability().setInterval(0);
    platform::services::ServiceConnection::setCurrent(&connection);
    connection.attach(engine);
    // Set by hand, so the screen does not depend on a connection check having run first.
    InternetCheckController::isInternetConnected = true;

    const nlohmann::json list = {{"newsList", nlohmann::json::array({
        {{"newsImg_URL", "http://web.test/news/pictures/news1.png"}, {"newsClick_URL", ""}, {"specialAction", ""}, {"specialActionDataURL", ""}},
        {{"newsImg_URL", "http://web.test/news/pictures/news2.png"}, {"newsClick_URL", ""}, {"specialAction", ""}, {"specialActionDataURL", ""}}})}};
    // Answers with status 200 when a request's address contains the given piece, so news1.png
    // matches the full picture address in the list above.
    const auto rule = [&transport](const std::string& url, std::string body) {
        ScriptedHttpTransport::Rule r;
        r.urlContains = url;
        r.answer = HttpAnswer{200, std::move(body), ""};
        transport.addRule(std::move(r));
    };
    rule("getNewsFromServer", list.dump());
    rule("news1.png", services::web::WebService::drawNewsPicture(1));
    rule("news2.png", services::web::WebService::drawNewsPicture(2));

    for (auto _ : state) {
        platform::engine::GameObject* screen = engine.instantiate("Prefabs/NewsFeed/NewsFeedPopUp");
        platform::engine::GameObject* loading = engine.find("NewsFeedPopUp/Panel/Loading");
        // Runs as many frames as the screen needs to switch the sign off. Without a sign there is
        // nothing to wait for and the loop is passed over.
        while (loading && loading->activeSelf()) {
            time.advance(1.0 / 60.0);
            engine.runFrame();
        }
        // The object goes away at the end of a frame, so one more is run; otherwise the next pass
        // could find the old screen's sign by the same path. This closing is part of the measured
        // time.
        screen->destroy();
        time.advance(1.0 / 60.0);
        engine.runFrame();
    }
    // The connection is local to this function, so the global pointer to it has to be cleared
    // before it is destroyed.
    platform::services::ServiceConnection::setCurrent(nullptr);
}
BENCHMARK(BM_NewsFeedBuild)->Unit(benchmark::kMillisecond);

}  // namespace
