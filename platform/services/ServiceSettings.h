#pragma once

#include <optional>
#include <string>

namespace platform::services {

// The settings of the outside services that ship with the game (assets/Resources/ServiceSettings.json). An
// address left empty is taken from the services address the app uses, so the shipped file fits the
// embedded stand-ins and a shared server alike.
struct ServiceSettings {
    static constexpr const char* kResourcePath = "ServiceSettings";

    std::string titleId = "TALLOWMIR";
    std::string relayAppId;
    std::string chatAppId;
    std::string webHost;             // the web service's root; empty: the services address
    std::string privacyPolicyUrl;
    std::string storeAddress;
    std::string makerPageUrl;
    std::string socialPictureRoot;   // ends before "/" + user id + "/picture?type=square"; empty: services + "/social"

    // The settings in a JSON text; none when the text is not a JSON object or a known key is not a text.
    static std::optional<ServiceSettings> parse(const std::string& json);
    // The shipped resource, or the built-in values with an error line when it is missing or malformed.
    static ServiceSettings loadShipped();

    // The empty addresses filled in from the services address.
    ServiceSettings resolvedFor(const std::string& servicesUrl) const;
};

}  // namespace platform::services
