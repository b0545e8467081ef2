/*
 * Serves news, an ad configuration, a group gift and pictures from a "web" folder on disk. open()
 * fills the folder with defaults, and registerOn() ties each address to a handler. The POST
 * handlers parse the form, let refuseForm turn it away, then read their file anew, so an edited
 * file takes effect without a restart. Addresses in the JSON files may be paths on this server;
 * they are completed per request from the host the client used.
 */
#include "services/web/WebService.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/storage/ReplacedFile.h"
#include "services/http/FormFields.h"
#include "services/http/PngEncoder.h"
#include "services/http/ServiceLog.h"

namespace services::web {

using services::http::FormFields;
using services::http::HttpRequest;
using services::http::HttpResponse;
using services::http::ServiceLog;

namespace {

constexpr const char* kCacheControl = "no-cache, no-store, must-revalidate";

// Returns an empty string for a file that cannot be opened, the same as for an empty one. The JSON
// handlers then fail to parse it and answer 500, and picture() answers 404.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whole or not at all: a write cut short (a full disk) leaves no file, so the next start writes it again.
bool writeIfMissing(const std::filesystem::path& path, const std::string& content) {
    // An existing file is left alone whatever it holds, so edits survive a restart.
    if (std::filesystem::exists(path)) return true;
    return platform::storage::ReplacedFile::write(path, content, 0600);
}

// The form of every request: the "Cache-Control" field, and the game's id in the named field.
std::optional<HttpResponse> refuseForm(const HttpRequest& request, const FormFields& form, const char* gameField,
                                       const char* gameId) {
    // get() gives an optional, so a missing field is unequal to the expected text and is refused
    // like a wrong one. The whole value has to match, spaces included.
    if (form.get("Cache-Control") != kCacheControl) {
        ServiceLog::warning("web: " + request.path + " without the Cache-Control field");
        return HttpResponse::error(400, "InvalidParams", 1000, "The Cache-Control field is missing.");
    }
    // A null gameField skips this test; groupGift uses that.
    if (gameField && form.get(gameField) != gameId) {
        ServiceLog::warning("web: " + request.path + " for an unknown game");
        return HttpResponse::error(404, "UnknownGame", 1000, std::string("Unknown ") + gameField + ".");
    }
    return std::nullopt;
}

std::string absolute(const std::string& address, const HttpRequest& request) {
    if (address.empty() || address[0] != '/') return address;
    const std::string host = request.header("host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host) + address;
}

// The entries have no "languages" list, so newsList gives them to clients of every language.
const char* kDefaultNews = R"json({
  "version": 1,
  "newsList": [
    {"newsImg_URL": "/news/pictures/news1.png", "newsClick_URL": "", "specialAction": "", "specialActionDataURL": ""},
    {"newsImg_URL": "/news/pictures/news2.png", "newsClick_URL": "", "specialAction": "", "specialActionDataURL": ""}
  ]
}
)json";

// groupGift completes the picture addresses in here when it answers; the other fields go out as
// they stand.
const char* kDefaultGroupGift = R"json({
  "shareMessageText": "Join the word battle!",
  "sharePictureURL_iOS": "/news/pictures/news2.png",
  "sharePictureURL_Android": "/news/pictures/news2.png",
  "bigInfoPictureURL": "/news/pictures/news1.png",
  "newsGroupPlayerLevelNeeded": 0,
  "newsGroupGiftTargetsList": [
    {"targetGoalNum": 50, "targetName": "Bronze", "targetImage": "/news/pictures/news1.png"},
    {"targetGoalNum": 200, "targetName": "Silver", "targetImage": "/news/pictures/news2.png"},
    {"targetGoalNum": 1000, "targetName": "Gold", "targetImage": "/news/pictures/news1.png"}
  ]
}
)json";

}  // namespace

bool WebService::open(const std::filesystem::path& dataDirectory) {
    // The handlers build their paths from this member, so open() has to run before the first
    // request.
    folder = dataDirectory / "web";
    std::error_code error;
    std::filesystem::create_directories(folder / "pictures", error);
    for (const auto& made : {folder, folder / "pictures"})
        std::filesystem::permissions(made, std::filesystem::perms::owner_all, error);
    // The chain stops at the first file that cannot be written. Files already made stay, and the
    // next open() goes on from there.
    const bool written = writeIfMissing(folder / "news.json", kDefaultNews) &&
                         writeIfMissing(folder / "ad-mediation.xml", defaultConfiguration()) &&
                         writeIfMissing(folder / "group-gift.json", kDefaultGroupGift) &&
                         writeIfMissing(folder / "pictures" / "news1.png", drawNewsPicture(1)) &&
                         writeIfMissing(folder / "pictures" / "news2.png", drawNewsPicture(2));
    if (!written) ServiceLog::error("web: cannot write the default files into " + folder.string());
    return written;
}

void WebService::registerOn(services::http::HttpServer& server) {
    server.addRoute("POST", kNewsVersionPath, [this](const HttpRequest& r) { return newsVersion(r); });
    server.addRoute("POST", kNewsListPath, [this](const HttpRequest& r) { return newsList(r); });
    server.addRoute("POST", kConfigurationPath, [this](const HttpRequest& r) { return configuration(r); });
    server.addRoute("POST", kGroupGiftPath, [this](const HttpRequest& r) { return groupGift(r); });
    server.addPrefixRoute("GET", kPicturesPrefix, [this](const HttpRequest& r) { return picture(r); });
}

HttpResponse WebService::newsVersion(const HttpRequest& request) const {
    const auto form = FormFields::parse(request.body);
    if (auto refusal = refuseForm(request, form, "GameID", "Vantholm")) return *refusal;
    // With exceptions off, a missing or malformed file gives a value that is not an object, which
    // the next test catches. The contains() test must precede the indexing, since a const JSON
    // object may not be indexed by an absent key. A version of 1.0 or "1" is refused, as only an
    // integer will do.
    const auto news = nlohmann::json::parse(readFile(folder / "news.json"), nullptr, false);
    if (!news.is_object() || !news.contains("version") || !news["version"].is_number_integer()) {
        ServiceLog::error("web: news.json has no integer version");
        return HttpResponse::error(500, "BadNewsFile", 1500, "The news file cannot be read.");
    }
    return HttpResponse::text(std::to_string(news["version"].get<long long>()));
}

HttpResponse WebService::newsList(const HttpRequest& request) const {
    const auto form = FormFields::parse(request.body);
    if (auto refusal = refuseForm(request, form, "GameID", "Tallowmir")) return *refusal;
    const std::string language = form.get("Language").value_or("");
    if (language.empty()) return HttpResponse::error(400, "InvalidParams", 1000, "The Language field is missing.");
    const auto news = nlohmann::json::parse(readFile(folder / "news.json"), nullptr, false);
    if (!news.is_object() || !news.contains("newsList") || !news["newsList"].is_array()) {
        ServiceLog::error("web: news.json has no newsList");
        return HttpResponse::error(500, "BadNewsFile", 1500, "The news file cannot be read.");
    }
    // Rebuilds each entry from four known fields, so anything else in the file, such as
    // "languages", stays on the server. The file's order is kept.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : news["newsList"]) {
        // One bad entry is left out instead of failing the whole list.
        if (!item.is_object()) continue;
        // An entry without a "languages" array is meant for everyone, while an empty array hides
        // it from everyone. Names are compared exactly: ["en", "de"] matches "de" but not "DE".
        if (item.contains("languages") && item["languages"].is_array()) {
            bool listed = false;
            for (const auto& name : item["languages"]) listed = listed || (name.is_string() && name == language);
            if (!listed) continue;
        }
        // An absent field or one that is not a string becomes empty, so the client gets all four
        // fields as strings in each entry.
        auto field = [&](const char* key) { return item.contains(key) && item[key].is_string() ? item[key].get<std::string>() : ""; };
        list.push_back({{"newsImg_URL", absolute(field("newsImg_URL"), request)},
                        {"newsClick_URL", absolute(field("newsClick_URL"), request)},
                        {"specialAction", field("specialAction")},
                        {"specialActionDataURL", absolute(field("specialActionDataURL"), request)}});
    }
    return HttpResponse::json({{"newsList", list}});
}

HttpResponse WebService::configuration(const HttpRequest& request) const {
    const auto form = FormFields::parse(request.body);
    if (auto refusal = refuseForm(request, form, "gameID", "android.com.Kelvaro.Tallowmir")) return *refusal;
    return HttpResponse::text(readFile(folder / "ad-mediation.xml"), "text/xml; charset=utf-8");
}

HttpResponse WebService::groupGift(const HttpRequest& request) const {
    const auto form = FormFields::parse(request.body);
    if (auto refusal = refuseForm(request, form, nullptr, nullptr)) return *refusal;
    // A copy in memory is changed and sent. The file keeps its short paths, so each client gets
    // addresses that fit its own Host header.
    auto gift = nlohmann::json::parse(readFile(folder / "group-gift.json"), nullptr, false);
    if (!gift.is_object()) return HttpResponse::error(500, "BadGroupGiftFile", 1500, "The group-gift file cannot be read.");
    // Fields that are absent or not strings are passed over, so a partly filled file still gives
    // an answer.
    for (const char* key : {"sharePictureURL_iOS", "sharePictureURL_Android", "bigInfoPictureURL"})
        if (gift.contains(key) && gift[key].is_string()) gift[key] = absolute(gift[key].get<std::string>(), request);
    if (gift.contains("newsGroupGiftTargetsList") && gift["newsGroupGiftTargetsList"].is_array())
        for (auto& target : gift["newsGroupGiftTargetsList"])
            if (target.is_object() && target.contains("targetImage") && target["targetImage"].is_string())
                target["targetImage"] = absolute(target["targetImage"].get<std::string>(), request);
    return HttpResponse::json(gift);
}

HttpResponse WebService::picture(const HttpRequest& request) const {
    // The registered prefix guarantees that the path is long enough to cut. In the test below, the
    // length check stands before the substr that reads the last four characters, which would throw
    // on a shorter name. "news1.png" passes; "news1.PNG" and ".png" do not.
    const std::string name = request.path.substr(std::string(kPicturesPrefix).size());
    // Plain file names only: nothing can reach outside the pictures folder.
    const bool plain = !name.empty() && name.size() <= 64 && name[0] != '.' &&
                       name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
                           std::string::npos &&
                       name.find("..") == std::string::npos && name.size() > 4 && name.substr(name.size() - 4) == ".png";
    if (!plain) return HttpResponse::error(404, "NotFound", 1000, "No such picture.");
    // A picture that is missing and one that is empty get the same 404.
    const std::string bytes = readFile(folder / "pictures" / name);
    if (bytes.empty()) return HttpResponse::error(404, "NotFound", 1000, "No such picture.");
    return HttpResponse::text(bytes, "image/png");
}

// Only the starting content of ad-mediation.xml: once that file exists, configuration() sends the
// file's text as it is, without parsing it.
std::string WebService::defaultConfiguration() {
    return R"xml(<?xml version="1.0" encoding="utf-8"?>
<AdMediation>
  <RewardedAds>
    <AdsOrder>StandIn</AdsOrder>
  </RewardedAds>
  <AppVersion>
    <forceUpdate>false</forceUpdate>
    <PREVIOUSversionNumber>null</PREVIOUSversionNumber>
    <versionNumber>null</versionNumber>
    <versionNumberInReview>null</versionNumberInReview>
    <showRateBoxOnHowManyLaunches>5</showRateBoxOnHowManyLaunches>
    <appleID>0</appleID>
  </AppVersion>
  <AppOptions>
    <ActivatedPromotion>none</ActivatedPromotion>
  </AppOptions>
</AdMediation>
)xml";
}

// Variant 1 gives the blue scheme; any other number gives the second one.
std::string WebService::drawNewsPicture(int variant) {
    // A banner with a gradient sky and a row of letter tiles, in one of two colour schemes.
    constexpr int kWidth = 320, kHeight = 160;
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &pixels[(y * kWidth + x) * 3];
            // Runs from 0 in the top row to 253 in the bottom one. Every channel below therefore
            // stays within a byte: in variant 1 red climbs from 40 to 124 while blue falls from
            // 200 to 116.
            const int shade = 255 * y / kHeight;
            p[0] = static_cast<std::uint8_t>(variant == 1 ? 40 + shade / 3 : 200 - shade / 2);
            p[1] = static_cast<std::uint8_t>(variant == 1 ? 90 + shade / 4 : 60 + shade / 4);
            p[2] = static_cast<std::uint8_t>(variant == 1 ? 200 - shade / 3 : 90);
            // Tiles start every 55 pixels from x = 25 and are 45 wide, which leaves gaps of 10.
            // For x = 100 this gives tile 1 and column 20 inside it; the fifth and last tile ends
            // at x = 289.
            const int tile = (x - 25) / 55;
            const int inTileX = (x - 25) % 55;
            // The x >= 25 test is needed because integer division rounds towards zero: x = 10
            // would give tile 0 and column -15, and so pass the other two horizontal tests.
            if (x >= 25 && tile < 5 && inTileX < 45 && y >= 60 && y < 105) {
                // A border three pixels wide: columns 0 to 2 and 42 to 44, rows 60 to 62 and 102
                // to 104.
                const bool edge = inTileX < 3 || inTileX > 41 || y < 63 || y > 101;
                p[0] = edge ? 150 : 245;
                p[1] = edge ? 110 : 225;
                p[2] = edge ? 60 : 170;
            }
        }
    return services::http::PngEncoder::encodeRgb(kWidth, kHeight, pixels);
}

}  // namespace services::web
