/*
 * Turns the configuration's XML text into optional fields and version texts into single numbers.
 * Parsing first turns away texts by size, syntax, document type and root, logging the reason, and
 * only then copies the known elements. Values stay plain text here; their meaning is left to the
 * caller.
 */
#include "menu/AdMediation.h"

#include <charconv>
#include <cstdint>
#include <pugixml.hpp>
#include <vector>

#include "platform/engine/Log.h"

namespace tallowmir {

namespace {

// Keeps a missing element apart from an empty one: the first gives an unset field, the second an
// empty string.
std::optional<std::string> childText(const pugi::xml_node& parent, const char* name) {
    const pugi::xml_node child = parent.child(name);
    if (!child) return std::nullopt;
    return std::string(child.text().get());
}

// Empty parts are kept, so "1..3" gives "1", "" and "3", and the empty one later fails as a
// number.
std::vector<std::string> splitDots(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t dot = text.find('.', from);
        parts.push_back(text.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (dot == std::string::npos) return parts;
        from = dot + 1;
    }
}

// The number must fill the whole text: "12a", an empty text and a value too big for an int all
// give none. from_chars doesn't accept a leading plus, so it is skipped by hand.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<AdMediation> AdMediation::parse(const std::string& xml) {
    using platform::engine::Log;
    if (xml.size() > kMaxTextSize) {
        Log::warning("app configuration refused: " + std::to_string(xml.size()) + " bytes is over the size limit");
        return std::nullopt;
    }
    // Document types are read only to be refused: no entity of the text is ever expanded.
    pugi::xml_document document;
    // The default flags drop document type nodes silently; the extra flag keeps them in the tree,
    // where the loop below can find them.
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype);
    if (!result) {
        Log::warning(std::string("app configuration does not parse: ") + result.description());
        return std::nullopt;
    }
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_doctype) {
            Log::warning("app configuration refused: it declares a document type");
            return std::nullopt;
        }
    const pugi::xml_node root = document.child("AdMediation");
    // The second test demands that AdMediation is the first top-level element, not merely one of
    // several.
    if (!root || document.document_element() != root) {
        Log::warning("app configuration has no AdMediation root");
        return std::nullopt;
    }
    AdMediation data;
    if (const pugi::xml_node ads = root.child("RewardedAds")) data.rewardedAds = RewardedAds{childText(ads, "AdsOrder")};
    if (const pugi::xml_node version = root.child("AppVersion"))
        data.appVersion = AppVersion{childText(version, "forceUpdate"),         childText(version, "PREVIOUSversionNumber"),
                                     childText(version, "versionNumber"),       childText(version, "versionNumberInReview"),
                                     childText(version, "showRateBoxOnHowManyLaunches"), childText(version, "appleID")};
    if (const pugi::xml_node options = root.child("AppOptions"))
        data.appOptions = AppOptions{childText(options, "ActivatedPromotion")};
    return data;
}

std::optional<int> AdMediation::versionNumberOf(const std::string& version) {
    if (version.find('.') == std::string::npos) return 0;
    const std::vector<std::string> parts = splitDots(version);
    if (parts.size() < 3) return std::nullopt;
    const auto a = wholeNumber(parts[0]);
    const auto b = wholeNumber(parts[1]);
    const auto c = wholeNumber(parts[2]);
    if (!a || !b || !c) return std::nullopt;
    // The weights put the leading digit of each part at a fixed place, whatever its length up to
    // three digits. "1.12.3" gives 100,000,000 + 12 x 1,000,000 + 3 x 1,000 = 112,003,000. Parts
    // after the third are ignored.
    const int m = *b < 10 ? 10000000 : *b < 100 ? 1000000 : *b <= 999 ? 100000 : 10000;
    const int n = *c < 10 ? 1000 : *c < 100 ? 100 : *c <= 999 ? 10 : 1;
    // 32-bit arithmetic that wraps, as stored version numbers were computed.
    const uint32_t sum = static_cast<uint32_t>(*a) * 100000000u + static_cast<uint32_t>(*b) * static_cast<uint32_t>(m) +
                         static_cast<uint32_t>(*c) * static_cast<uint32_t>(n);
    // A first part of 22 or more, up to 42, goes past the int range and comes out negative.
    return static_cast<int>(sum);
}

}  // namespace tallowmir
