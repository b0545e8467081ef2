#pragma once

#include <filesystem>
#include <string>

#include "services/http/HttpServer.h"

namespace services::web {

// The game's web service: news version and list, app configuration, group-gift targets and news pictures.
// Everything it answers comes from editable files in <data dir>/web/, written with defaults when missing:
//   news.json         {"version": 1, "newsList": [{"newsImg_URL", "newsClick_URL", "specialAction",
//                      "specialActionDataURL", "languages": ["English", ...] (optional)}]}
//   ad-mediation.xml  the app configuration, root "AdMediation"
//   group-gift.json   the group-gift targets
//   pictures/*.png    served at /news/pictures/<name>
// Addresses in the files that start with "/" are answered as absolute addresses on the host that was asked.
class WebService {
public:
    static constexpr const char* kNewsVersionPath = "/mediations/services/getNewsVersionFromServer.php";
    static constexpr const char* kNewsListPath = "/mediations/services/getNewsFromServer.php";
    static constexpr const char* kConfigurationPath = "/mediations/services/getAdMediationXML_Ostrel.php";
    static constexpr const char* kGroupGiftPath = "/mediations/services/getGroupGiftTargets.php";
    static constexpr const char* kPicturesPrefix = "/news/pictures/";

    bool open(const std::filesystem::path& dataDirectory);
    void registerOn(services::http::HttpServer& server);

    static std::string defaultConfiguration();
    static std::string drawNewsPicture(int variant);

private:
    services::http::HttpResponse newsVersion(const services::http::HttpRequest& request) const;
    services::http::HttpResponse newsList(const services::http::HttpRequest& request) const;
    services::http::HttpResponse configuration(const services::http::HttpRequest& request) const;
    services::http::HttpResponse groupGift(const services::http::HttpRequest& request) const;
    services::http::HttpResponse picture(const services::http::HttpRequest& request) const;

    std::filesystem::path folder;
};

}  // namespace services::web
