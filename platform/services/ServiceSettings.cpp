/*
 * Turns the shipped JSON text into a settings object and completes its addresses. Loading passes
 * the resource's text to the parser and falls back to default-constructed settings when either
 * step yields nothing. The parser walks one table that ties JSON keys to string members, so a new
 * setting needs a row there to be read. Filling in empty addresses is a separate step, which works
 * on a copy.
 */
#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/TextResources.h"

namespace platform::services {

namespace {

struct Key {
    // The name is the JSON key; the pointer to member lets one loop in parse fill whichever
    // setting the row names.
    const char* name;
    std::string ServiceSettings::*field;
};

const Key kKeys[] = {
    {"titleId", &ServiceSettings::titleId},
    {"relayAppId", &ServiceSettings::relayAppId},
    {"chatAppId", &ServiceSettings::chatAppId},
    {"webHost", &ServiceSettings::webHost},
    {"privacyPolicyUrl", &ServiceSettings::privacyPolicyUrl},
    {"storeAddress", &ServiceSettings::storeAddress},
    {"makerPageUrl", &ServiceSettings::makerPageUrl},
    {"socialPictureRoot", &ServiceSettings::socialPictureRoot},
};

std::string withoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

std::optional<ServiceSettings> ServiceSettings::parse(const std::string& json) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // check below.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    ServiceSettings settings;
    for (const Key& key : kKeys) {
        const auto found = document.find(key.name);
        // An absent key keeps the member's default, whereas a known key of another type rejects
        // the whole text.
        if (found == document.end()) continue;
        if (!found->is_string()) return std::nullopt;
        settings.*key.field = found->get<std::string>();
    }
    return settings;
}

ServiceSettings ServiceSettings::loadShipped() {
    const auto text = engine::TextResources::load(kResourcePath);
    if (!text) {
        engine::Log::error(std::string("no ") + kResourcePath + " resource; the built-in service settings are used");
        return {};
    }
    const auto settings = parse(*text);
    if (!settings) {
        engine::Log::error(std::string(kResourcePath) + " is not an object of texts; the built-in service settings are used");
        return {};
    }
    return *settings;
}

ServiceSettings ServiceSettings::resolvedFor(const std::string& servicesUrl) const {
    ServiceSettings resolved = *this;
    const std::string base = withoutTrailingSlash(servicesUrl);
    if (resolved.webHost.empty()) resolved.webHost = base;
    if (resolved.socialPictureRoot.empty()) resolved.socialPictureRoot = base + "/social";
    resolved.webHost = withoutTrailingSlash(resolved.webHost);
    resolved.socialPictureRoot = withoutTrailingSlash(resolved.socialPictureRoot);
    return resolved;
}

}  // namespace platform::services
