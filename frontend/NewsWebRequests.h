#pragma once

#include <functional>
#include <string>

namespace tallowmir {

// The web service's requests of the news and the group gifts, with their fixed form fields in the order the
// service reads them, sent through the current service connection to its web-service host. Answers arrive on
// a later frame; without a connection a request fails at once (on the caller's frame) with a log line.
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
};

}  // namespace tallowmir
