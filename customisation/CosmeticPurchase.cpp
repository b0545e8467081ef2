/*
 * Sends a purchase to the back end as one script call and passes the outcome to one of two
 * callbacks.
 */
#include "customisation/CosmeticPurchase.h"

#include "backend/CurrencyBuyArgs.h"
#include "backend/PlayFabManager.h"
#include "platform/engine/TextEncoding.h"

namespace tallowmir {

void CosmeticPurchase::buy(int price, std::vector<std::string> itemIds, std::function<void()> confirmed,
                           std::function<void()> refused) {
    PlayFabManager* backEnd = PlayFabManager::Instance;
    // Refused at once, within this call, so a caller showing a loading state can still end it.
    if (!backEnd) {
        if (refused) refused();
        return;
    }
    const CurrencyBuyArgs args{PlayFabManager::GOLD_COINS_CURRENCY, platform::engine::toUtf8(backEnd->PlayFabId), "buy",
                               price, std::move(itemIds)};
    backEnd->executeCloudScript(PlayFabManager::CURRENCY_HANDLER, args, std::move(confirmed), false, std::move(refused));
}

}  // namespace tallowmir
