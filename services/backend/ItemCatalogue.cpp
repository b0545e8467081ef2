/*
 * Keeps the price list in memory and the record of who owns what in the owned_items table. Price
 * look-ups and the listing read the fixed list alone, while owns, grant and ownedBy prepare SQL
 * and so belong inside a transaction. Nothing here moves coins.
 */
#include "services/backend/ItemCatalogue.h"

#include "services/backend/Statement.h"

namespace services::backend {

// Built on the first call, which C++ makes safe between threads, and constant afterwards, so the
// returned reference stays valid.
const std::vector<ItemCatalogue::Item>& ItemCatalogue::items() {
    static const std::vector<Item> all = {
        {"head/TopHat", 300},
        {"head/Crown", 1200},
        {"head/Cap", 100},
        {"head/GraduationCap", 500},
        {"head/RescueHelmet", 400},
        {"head/Bow", 200},
        {"face/DefaultFace", 0},
        {"face/Cool", 300},
        {"face/Nerd", 250},
        {"face/StarStruck", 600},
        {"face/Robot", 800},
        {"face/Alien", 1000},
        {"face/Cat", 400},
        {"face/Angry", 150},
        {"face/Thinking", 150},
        {"face/Sad", 150},
        {"face/Laugh", 150},
        {"face/Win", 150},
        {"face/Loose", 150},
        {"upper/DefaultBody", 0},
        {"upper/Coat", 300},
        {"upper/Dress", 350},
        {"upper/Kimono", 700},
        {"upper/SafetyVest", 250},
        {"upper/MartialArts", 500},
        {"upper/LabCoat", 450},
        {"bottom/Jeans", 200},
        {"bottom/Shorts", 150},
        {"bottom/Sneakers", 300},
        {"bottom/Boots", 400},
        {"bottom/Socks", 50},
        {"bottom/Skates", 900},
        {"font/Font_DejaVuSans", 0},
        {"font/Font_DejaVuSerif", 200},
        {"font/Font_DejaVuSansMono", 300},
        {"font/Font_LiberationSerif-Regular", 400},
        {"font/Font_NotoSans-Regular", 500},
        {"font/Font_FreeSerif", 600},
        {"grid/Grid_Walnut", 0},
        {"grid/Grid_Maple", 300},
        {"grid/Grid_Slate", 400},
        {"grid/Grid_Brass", 500},
        {"grid/Grid_Ice", 600},
        {"grid/Grid_Ruby", 800},
        {"table/Table_Felt", 0},
        {"table/Table_Oak", 300},
        {"table/Table_Stone", 400},
        {"table/Table_Night", 500},
        {"table/Table_Sand", 600},
        {"table/Table_Marble", 800},
    };
    return all;
}

// Compares the whole id, case included: head/Crown gives 1200. An unknown id gives nullopt, which
// differs from the price 0 of a free item such as face/DefaultFace, so callers must test for a
// value and not for a non-zero price.
std::optional<std::int64_t> ItemCatalogue::priceOf(std::string_view itemId) {
    for (const Item& item : items())
        if (itemId == item.id) return item.price;
    return std::nullopt;
}

// Looks for a stored row only; an item priced 0 does not count as owned without one.
bool ItemCatalogue::owns(Database& database, const std::string& playerId, const std::string& itemId) {
    auto query = database.prepare("SELECT 1 FROM owned_items WHERE player_id = ? AND item_id = ?");
    query.bind(1, playerId).bind(2, itemId);
    return query.step();
}

// Neither checks nor charges the price. A caller that charges for the item should do so in the
// same transaction, so that both are kept or both rolled back. A row that clashes with a unique
// key is skipped without an error and leaves the earlier bought_at as it was.
void ItemCatalogue::grant(Database& database, const std::string& playerId, const std::string& itemId, std::int64_t now) {
    database.prepare("INSERT OR IGNORE INTO owned_items (player_id, item_id, bought_at) VALUES (?, ?, ?)")
        .bind(1, playerId).bind(2, itemId).bind(3, now).run();
}

std::vector<std::string> ItemCatalogue::ownedBy(Database& database, const std::string& playerId) {
    std::vector<std::string> owned;
    // The ordering keeps the answer the same from call to call.
    auto query = database.prepare("SELECT item_id FROM owned_items WHERE player_id = ? ORDER BY item_id");
    query.bind(1, playerId);
    while (query.step()) owned.push_back(query.text(0));
    return owned;
}

nlohmann::json ItemCatalogue::listing() {
    nlohmann::json list = nlohmann::json::array();
    for (const Item& item : items())
        list.push_back({{"ItemId", item.id}, {"VirtualCurrencyPrices", {{"GC", item.price}}}});
    return list;
}

}  // namespace services::backend
