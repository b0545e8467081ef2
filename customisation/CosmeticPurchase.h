#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tallowmir {

// Buys cosmetic items through the back end's "buy" script: the back end charges its own prices for the
// item ids and checks the price shown; `confirmed` runs only for a result that confirms the debit, `refused`
// for an error, a refusal or no back end at all.
class CosmeticPurchase {
public:
    CosmeticPurchase() = delete;

    static void buy(int price, std::vector<std::string> itemIds, std::function<void()> confirmed,
                    std::function<void()> refused);
};

}  // namespace tallowmir
