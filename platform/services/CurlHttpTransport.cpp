/*
 * Carries HTTP calls over libcurl without blocking the caller. send prepares a transfer and puts
 * it in running; poll lets curl work, harvest moves completed transfers to finished, and poll then
 * hands these to their callbacks. A call that cannot be started goes straight to finished, so its
 * failure takes the same way back. Callbacks run from poll and not from send, and the poll counter
 * keeps calls made inside a callback for a later poll.
 */
#include "platform/services/CurlHttpTransport.h"

#include <curl/curl.h>

#include "platform/engine/Log.h"

namespace platform::services {

// Owns what curl uses during one call. Curl keeps pointers to the body, the header list and the
// receive buffer, so a transfer must stay at one address until its handle is removed; the
// unique_ptr in running sees to that.
struct CurlHttpTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpCall call;
    std::string received;
    std::uint64_t sentInPoll = 0;
    AnswerCallback onAnswer;
    FailureCallback onFailure;

    // The handle must already be off the multi handle when this runs.
    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

// Curl may call this many times for one answer, with data that has no terminating zero. Returning
// fewer bytes than were given would make curl abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

bool curlReady() {
    // The static makes this run once per process, however many transports are built; a failure is
    // remembered too, and leaves multi null.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() : CurlHttpTransport(Options{}) {}

CurlHttpTransport::CurlHttpTransport(Options options) : options(options) {
    if (curlReady()) multi = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    // Curl requires this order: handles leave the multi handle, then are cleaned up, and the multi
    // handle goes last. Calls still open end without a callback.
    for (auto& [easy, transfer] : running) curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
    running.clear();
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void CurlHttpTransport::send(HttpCall call, AnswerCallback onAnswer, FailureCallback onFailure) {
    auto transfer = std::make_unique<Transfer>();
    transfer->call = std::move(call);
    transfer->sentInPoll = pollCount;
    transfer->onAnswer = std::move(onAnswer);
    transfer->onFailure = std::move(onFailure);
    transfer->easy = multi ? curl_easy_init() : nullptr;
    if (!transfer->easy) {
        // Queued instead of reported here, so the caller's callback does not run before send has
        // returned.
        finished.push_back({pollCount, false, {}, "the network library is not available", nullptr, std::move(transfer->onFailure)});
        return;
    }
    CURL* easy = transfer->easy;
    const HttpCall& request = transfer->call;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMilliseconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMilliseconds);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->received);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy the body, so it points into transfer->call, not the moved-from
        // parameter. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
    // Keyed by the curl handle, because that is what the completion message gives harvest to find
    // the transfer by.
    running[easy] = std::move(transfer);
}

void CurlHttpTransport::harvest() {
    int messages = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &messages)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is curl's and is not valid past the handle's removal: take what it says first.
        const CURLcode result = message->data.result;
        const auto found = running.find(message->easy_handle);
        if (found == running.end()) continue;
        // Ownership leaves the map before the erase, which would otherwise destroy the transfer
        // while it is still needed below.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
        Finished done{transfer->sentInPoll, result == CURLE_OK, {}, {}, std::move(transfer->onAnswer),
                      std::move(transfer->onFailure)};
        // Success here means that an HTTP answer arrived, whatever its status: a 404 goes to
        // onAnswer with status 404, while a timeout goes to onFailure.
        if (done.ok) {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            // Curl owns this string and leaves it null when the answer names no type, so it is
            // copied while the handle still exists.
            char* contentType = nullptr;
            curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_TYPE, &contentType);
            done.answer = {static_cast<int>(status), std::move(transfer->received), contentType ? contentType : ""};
        } else {
            done.reason = curl_easy_strerror(result);
            platform::engine::Log::warning("services: " + transfer->call.url + " failed: " + done.reason);
        }
        finished.push_back(std::move(done));
    }
}

void CurlHttpTransport::poll() {
    // Raised first, so earlier calls compare as older. A call sent at count 4 can be delivered
    // once this makes it 5; one sent from a callback now is stamped 5 and waits for 6.
    ++pollCount;
    if (multi) {
        int stillRunning = 0;
        curl_multi_perform(static_cast<CURLM*>(multi), &stillRunning);
        harvest();
    }
    // Deliver what was sent before this poll; a callback's own new calls wait for a later poll.
    std::deque<Finished> ready;
    // Ready entries are moved to their own queue before any callback runs, since a callback may
    // call send and so change finished during the walk.
    for (auto it = finished.begin(); it != finished.end();) {
        if (it->sentInPoll < pollCount) {
            ready.push_back(std::move(*it));
            it = finished.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : ready) {
        if (done.ok) {
            if (done.onAnswer) done.onAnswer(done.answer);
        } else if (done.onFailure) {
            done.onFailure(done.reason);
        }
    }
}

// Counts answers not yet delivered as well as open transfers; those being delivered by the current
// poll have already left the count.
std::size_t CurlHttpTransport::pending() const { return running.size() + finished.size(); }

}  // namespace platform::services
