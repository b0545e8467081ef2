#pragma once

#include <optional>
#include <string>

namespace tallowmir {

// The app configuration the web service hands out: rewarded-video settings, version and rating settings and
// the app's options. A missing element leaves its field unset.
struct AdMediation {
    struct RewardedAds {
        std::optional<std::string> adsOrder;
    };
    struct AppVersion {
        std::optional<std::string> forceUpdate;
        std::optional<std::string> PREVIOUSversionNumber;
        std::optional<std::string> versionNumber;
        std::optional<std::string> versionNumberInReview;
        std::optional<std::string> showRateBoxOnHowManyLaunches;
        std::optional<std::string> appleID;
    };
    struct AppOptions {
        std::optional<std::string> activatedPromotion;
    };

    std::optional<RewardedAds> rewardedAds;
    std::optional<AppVersion> appVersion;
    std::optional<AppOptions> appOptions;

    // Reads the XML text: root "AdMediation"; other elements are ignored. None (with a log line) for a text
    // that is too long, does not parse, declares a document type or has another root.
    static std::optional<AdMediation> parse(const std::string& xml);
    static constexpr size_t kMaxTextSize = 64 * 1024;

    // A version text's number for comparisons: "1.2.3" -> 1 x 100,000,000 + 2 x 10,000,000 + 3 x 1,000, the
    // weights of the second and third parts shrinking as they grow; 0 without a '.'; none when one of the
    // first three parts is not a whole number.
    static std::optional<int> versionNumberOf(const std::string& version);
};

}  // namespace tallowmir
