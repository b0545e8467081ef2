/*
 * Checks that buying an item charges the back end's own price and grants ownership in the same
 * step. The purchase tests send a buy through currencyAddHandler with a price and item ids, then
 * compare the balance, the inventory and the ledger with what is expected. The last test needs no
 * host: it reads the game's catalogue data and compares it with the back end's item list, which
 * the other tests take as the source of prices.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "services/backend/ItemCatalogue.h"
#include "services/backend/Wallet.h"
#include "tests/services/ServicesFixture.h"

namespace {

using tests::ServicesFixture;

class BackendPurchase : public ServicesFixture {
protected:
    // The price is the client's claim of the total for all the items, which the back end holds
    // against its own.
    nlohmann::json buy(const Player& player, nlohmann::json price, nlohmann::json items) {
        return {{"currency", "GC"}, {"PID", player.id}, {"rewardType", "buy"}, {"price", std::move(price)},
                {"items", std::move(items)}};
    }
    std::vector<std::string> owned(const Player& player) {
        std::vector<std::string> ids;
        // Kept in a named variable because a range-for over part of a temporary answer would read
        // it after it is destroyed.
        const nlohmann::json answer = call("GetUserInventory", nlohmann::json::object(), player.ticket).json();
        for (const auto& item : answer["data"]["Inventory"]) ids.push_back(item["ItemId"]);
        return ids;
    }
    // Reads the ledger from the database directly, so it can be set against the balance the client
    // is told.
    std::int64_t ledgerSum(const Player& player) {
        std::int64_t sum = 0;
        host->backend().database().transaction([&] {
            sum = services::backend::Wallet::ledgerSum(host->backend().database(), player.id);
            return true;
        });
        return sum;
    }
};

// One new player (250 coins) through a sequence of purchases: what each is charged, and what is owned after.
TEST_F(BackendPurchase, ThePriceIsTheBackEndsAndOwnershipComesWithTheDebit) {
    const auto ann = signIn("ann");
    struct Row {
        const char* what;
        nlohmann::json price;
        nlohmann::json items;
        bool allowed;
        std::int64_t balanceAfter;
        std::vector<std::string> ownedAfter;
    };
    // The price must be the total of the items not yet owned: with head/Cap owned, adding
    // bottom/Socks costs 50 and leaves 150 - 50 = 100. The last row asks exactly the 100 coins
    // left, so it is not refused for lack of money.
    const Row rows[] = {
        {"enough coins", 100, {"head/Cap"}, true, 150, {"head/Cap"}},
        {"too few coins", 1200, {"head/Crown"}, false, 150, {"head/Cap"}},
        {"an unknown item", 10, {"head/Sombrero"}, false, 150, {"head/Cap"}},
        {"a forged lower price", 1, {"face/Cool"}, false, 150, {"head/Cap"}},
        {"a negative price", -300, {"face/Cool"}, false, 150, {"head/Cap"}},
        {"no items at all", 50, nlohmann::json::array(), false, 150, {"head/Cap"}},
        {"an item owned already", 100, {"head/Cap"}, false, 150, {"head/Cap"}},
        {"owned items are not charged again", 50, {"head/Cap", "bottom/Socks"}, true, 100, {"bottom/Socks", "head/Cap"}},
        {"a free default item alone", 0, {"face/DefaultFace"}, false, 100, {"bottom/Socks", "head/Cap"}},
        {"a board theme at a forged price", 100, {"font/Font_DejaVuSerif"}, false, 100, {"bottom/Socks", "head/Cap"}},
    };
    for (const Row& row : rows) {
        int status = 0;
        script(ann, "currencyAddHandler", buy(ann, row.price, row.items), &status);
        EXPECT_EQ(status == 200, row.allowed) << row.what;
        EXPECT_EQ(balance(ann), row.balanceAfter) << row.what;
        // Compares order too. The cap was bought first but is listed second, so the inventory is
        // expected sorted by id and not by purchase.
        EXPECT_EQ(owned(ann), row.ownedAfter) << row.what;
        EXPECT_EQ(ledgerSum(ann), balance(ann)) << row.what;
    }
}

TEST_F(BackendPurchase, TheResultNamesEverythingOwnedAndTheCatalogueListsEveryPrice) {
    const auto ann = signIn("ann");
    int status = 0;
    // 150 is the sum of 50 for the socks and 100 for the cap, taken from 250. The change in the
    // answer is signed, hence -150.
    const auto result = script(ann, "currencyAddHandler", buy(ann, 150, {"bottom/Socks", "head/Cap"}), &status);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(result["data"]["FunctionResult"]["balance"], 100);
    EXPECT_EQ(result["data"]["FunctionResult"]["change"], -150);
    EXPECT_EQ(result["data"]["FunctionResult"]["owned"], (nlohmann::json{"bottom/Socks", "head/Cap"}));

    const nlohmann::json catalogue = call("GetCatalogItems", nlohmann::json::object(), ann.ticket).json()["data"]["Catalog"];
    ASSERT_EQ(catalogue.size(), services::backend::ItemCatalogue::items().size());
    for (const auto& item : catalogue)
        EXPECT_EQ(item["VirtualCurrencyPrices"]["GC"], services::backend::ItemCatalogue::priceOf(item["ItemId"].get<std::string>()));

    const auto bob = signIn("bob");
    // Default items are not listed either, since a new player's inventory is empty.
    EXPECT_TRUE(owned(bob).empty()) << "ownership is per player";
}

}  // namespace

namespace {

// The game's catalogue data and the back end's catalogue must name the same items at the same prices, or
// a purchase would be refused or charged differently from what the screen shows.
TEST(BackendItemCatalogue, MatchesTheGamesCatalogueDataItemForItem) {
    std::ifstream file(std::string(TALLOWMIR_ASSETS_DIR) + "/Prefabs/Customisation/Catalogues.json");
    ASSERT_TRUE(file) << "no catalogue data";
    const nlohmann::json data = nlohmann::json::parse(file);
    std::vector<std::pair<std::string, std::int64_t>> game;
    for (const auto& component : data["object"]["components"]) {
        const auto& fields = component["fields"];
        // Hero components name their fields differently from the others, so this flag picks the
        // keys for the item's name and price below.
        const bool hero = component["type"] == "HeroVisualData";
        // Pairs each list in the data with the first part of an item id, so Cap under
        // headAttachables becomes head/Cap. A component contributes only the lists it contains.
        const std::pair<const char*, const char*> lists[] = {
            {"headAttachables", "head"}, {"faces", "face"}, {"upperClothes", "upper"}, {"bottomClothes", "bottom"},
            {"fonts", "font"},           {"grids", "grid"}, {"tables", "table"}};
        for (const auto& [list, key] : lists)
            if (fields.contains(list))
                for (const auto& item : fields[list])
                    game.emplace_back(std::string(key) + "/" + item[hero ? "attachableName" : "itemName"].get<std::string>(),
                                      item.value(hero ? "attachablePrice" : "itemPrice", 0));
    }
    std::vector<std::pair<std::string, std::int64_t>> backEnd;
    for (const auto& item : services::backend::ItemCatalogue::items()) backEnd.emplace_back(item.id, item.price);
    // Compares in order, so the back end's list must follow the data: component by component, then
    // the order of the lists above, then the items in each. An item without a price in the data
    // counts as 0.
    EXPECT_EQ(game, backEnd);
}

}  // namespace
