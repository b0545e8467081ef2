#pragma once

#include <functional>
#include <string>

namespace platform::services {
class WebRequestClient;
}

namespace tallowmir {

// The web service's requests of the news and the group gifts, with their fixed form fields in the order the
// service reads them. Answers arrive on a later frame; with no web client at all a request fails at once
// (on the caller's frame) with a log line.
class NewsWebRequests {
public:
    static constexpr const char* kCacheControl = "no-cache, no-store, must-revalidate";
    static constexpr const char* kVersionPath = "/mediations/services/getNewsVersionFromServer.php";
    static constexpr const char* kListPath = "/mediations/services/getNewsFromServer.php";

    using TextCallback = std::function<void(const std::string& body)>;
    using FailureCallback = std::function<void(const std::string& reason)>;

    static void requestVersion(TextCallback onAnswer, FailureCallback onFailure);
    static void requestList(const std::string& language, TextCallback onAnswer, FailureCallback onFailure);
    // A picture or a group-gift record by the address a news item gives; only http and https are fetched.
    static void requestPicture(const std::string& url, TextCallback onAnswer, FailureCallback onFailure);
    static void requestGroupGift(const std::string& url, TextCallback onAnswer, FailureCallback onFailure);

    // The client and the web service's root address the requests go to.
    static void use(platform::services::WebRequestClient* client, std::string webHost);

private:
    static inline platform::services::WebRequestClient* webClient = nullptr;
    static inline std::string host;
};

}  // namespace tallowmir
