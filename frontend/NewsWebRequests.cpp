/*
 * Sends the news requests through the current service connection and passes the answer's body or a
 * failure reason to plain text callbacks. Each request first checks that a client exists, and the
 * two that take a full address check that too. A request refused by these checks calls onFailure
 * before it returns, so callers must be ready for that.
 */
#include "frontend/NewsWebRequests.h"

#include "platform/engine/Log.h"
#include "platform/services/ServiceConnection.h"

namespace tallowmir {

using platform::engine::Log;
using platform::services::WebRequestClient;

namespace {

bool isWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

WebRequestClient::AnswerCallback answerText(NewsWebRequests::TextCallback onAnswer) {
    // The body is passed on as it came, so the same wrapper serves text and picture bytes. A
    // caller may leave the callback empty.
    return [onAnswer = std::move(onAnswer)](const platform::services::HttpAnswer& answer) {
        if (onAnswer) onAnswer(answer.body);
    };
}

WebRequestClient::ErrorCallback failure(NewsWebRequests::FailureCallback onFailure) {
    return [onFailure = std::move(onFailure)](const platform::services::ServiceError& error) {
        // The longer message is preferred; the error field stands in when it is empty.
        if (onFailure) onFailure(error.errorMessage.empty() ? error.error : error.errorMessage);
    };
}

WebRequestClient* webClient() {
    // Looked up anew on each call, so no pointer is kept from one connection to the next.
    platform::services::ServiceConnection* connection = platform::services::ServiceConnection::current();
    return connection ? &connection->web() : nullptr;
}

std::string webHost() {
    platform::services::ServiceConnection* connection = platform::services::ServiceConnection::current();
    // The empty host is not used by the requests below, because they stop earlier when there is no
    // connection.
    return connection ? connection->settings().webHost : std::string();
}

}  // namespace

void NewsWebRequests::requestVersion(TextCallback onAnswer, FailureCallback onFailure) {
    if (!webClient()) {
        Log::warning("no web service: the news version is not asked");
        if (onFailure) onFailure("no web service");
        return;
    }
    webClient()->postForm(webHost() + kVersionPath, {{"Cache-Control", kCacheControl}, {"GameID", "Vantholm"}},
                        answerText(std::move(onAnswer)), failure(std::move(onFailure)));
}

void NewsWebRequests::requestList(const std::string& language, TextCallback onAnswer, FailureCallback onFailure) {
    if (!webClient()) {
        Log::warning("no web service: the news list is not asked");
        if (onFailure) onFailure("no web service");
        return;
    }
    // Takes the host from the connection's settings, and the language goes out as the caller gave
    // it.
    webClient()->postForm(webHost() + kListPath,
                        {{"Cache-Control", kCacheControl}, {"GameID", "Tallowmir"}, {"Language", language}},
                        answerText(std::move(onAnswer)), failure(std::move(onFailure)));
}

void NewsWebRequests::requestPicture(const std::string& url, TextCallback onAnswer, FailureCallback onFailure) {
    if (!webClient() || !isWebAddress(url)) {
        // The log names which of the two checks failed; the caller gets "not fetched" for both.
        Log::warning("picture '" + url + "' not fetched: " + (webClient() ? "not a web address" : "no web service"));
        if (onFailure) onFailure("not fetched");
        return;
    }
    webClient()->get(url, answerText(std::move(onAnswer)), failure(std::move(onFailure)));
}

void NewsWebRequests::requestGroupGift(const std::string& url, TextCallback onAnswer, FailureCallback onFailure) {
    if (!webClient() || !isWebAddress(url)) {
        Log::warning("group gift '" + url + "' not fetched: " + (webClient() ? "not a web address" : "no web service"));
        if (onFailure) onFailure("not fetched");
        return;
    }
    // Posts to the full address given, without the host from the settings, and unlike a picture
    // this is not a plain get.
    webClient()->postForm(url, {{"Cache-Control", kCacheControl}}, answerText(std::move(onAnswer)), failure(std::move(onFailure)));
}

}  // namespace tallowmir
