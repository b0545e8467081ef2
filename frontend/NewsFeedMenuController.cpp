/*
 * Runs the news screen as a chain of web requests. Enabling it asks for the list, listArrived
 * parses that and starts at item 0, and then loadPicture and pictureArrived call each other, with
 * loadNewsNum as the shared position, until the list ends or a step fails. Request callbacks hold
 * a Ref to the screen and test it, because the answer may come after the screen is gone.
 * LoadActionData is a separate request that reads the item at the same position.
 */
#include "frontend/NewsFeedMenuController.h"

#include "frontend/AlertMessagePopUpController.h"
#include "frontend/NewsGroupGiftTargetController.h"
#include "frontend/NewsObjectController.h"
#include "frontend/NewsWebRequests.h"
#include "online/InternetCheckController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/RuntimeSprites.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;

void NewsFeedMenuController::awake() {
    if (closeButton)
        closeButton->onClick.addListener([self = platform::engine::Ref<NewsFeedMenuController>(this)] {
            if (self && self->popUpInstance) self->popUpInstance->destroy();
        });
}

void NewsFeedMenuController::onEnable() {
    if (!InternetCheckController::isInternetConnected) {
        if (platform::engine::GameObject* alert = engine().instantiate(kAlertTemplate))
            if (auto* controller = alert->getComponentInChildren<AlertMessagePopUpController>(true))
                controller->setMessage(platform::engine::fromUtf8(kNoInternetText));
        // Leaves before the version numbers are made equal, so an offline visit does not count as
        // having opened the news.
        return;
    }
    loadNews();
    // With both numbers equal, NewsFeedButtonController's check no longer finds a difference.
    GlobalVars::newsVersionNumber = GlobalVars::loadedNewsVersionNum;
}

void NewsFeedMenuController::showLoading(bool shown) {
    if (loadingCircleInst) loadingCircleInst->setActive(shown);
}

void NewsFeedMenuController::loadNews() {
    // Once per screen: the list is asked while no answer is kept, and never twice at a time.
    if (!newsData.empty() || listRequested) return;
    listRequested = true;
    showLoading(true);
    platform::engine::Ref<NewsFeedMenuController> self(this);
    NewsWebRequests::requestList(
        std::string(nameOf(GlobalVars::languageChoosed)),
        [self](const std::string& text) {
            if (self) self->listArrived(text);
        },
        [self](const std::string& reason) {
            Log::warning("no news list: " + reason);
            // Reopens the guard in loadNews, so enabling the screen again can repeat the request.
            if (self) self->listRequested = false;
        });
}

void NewsFeedMenuController::listArrived(const std::string& text) {
    listRequested = false;
    std::string whatIsWrong;
    std::optional<NewsStructuredList> list = NewsStructuredList::parse(text, &whatIsWrong);
    if (!list) {
        Log::warning("the news list cannot be read (" + whatIsWrong + "); the news screen stays as it was");
        return;
    }
    // Stored only after a successful parse: a non-empty newsData stops loadNews from asking again,
    // while an unreadable answer leaves it free to.
    newsData = text;
    newsDataList = std::move(*list);
    if (newsDataList.newsList.empty()) {
        Log::info("the news list is empty");
        return;
    }
    loadNewsNum = 0;
    loadPicture();
}

// Asks for one picture at a time, which keeps the items in list order. With three items
// loadNewsNum goes 0, 1, 2; after the third picture it is 3 and pictureArrived hides the loading
// circle.
void NewsFeedMenuController::loadPicture() {
    if (loadNewsNum < 0 || loadNewsNum >= static_cast<int>(newsDataList.newsList.size())) return;
    platform::engine::Ref<NewsFeedMenuController> self(this);
    NewsWebRequests::requestPicture(
        newsDataList.newsList[loadNewsNum].newsImg_URL,
        [self](const std::string& bytes) {
            if (self) self->pictureArrived(bytes);
        },
        [](const std::string& reason) { Log::warning("a news picture did not arrive (" + reason + "); the news stop there"); });
}

// Indexes the list without a check, relying on the range test in loadPicture and on loadNewsNum
// staying put while the request runs.
void NewsFeedMenuController::pictureArrived(const std::string& bytes) {
    const NewsStructuredObject& item = newsDataList.newsList[loadNewsNum];
    // Returns without advancing, so loadNewsNum stays on this item, the one LoadActionData would
    // read.
    if (item.specialAction == NewsStructuredObject::kGroupGiftAction) {
        Log::warning("no group gift available");
        return;
    }
    // The sprite must be handed to an item or released again on the paths below. The label counts
    // from 1: index 0 gives "news item 1".
    const std::optional<std::string> sprite =
        platform::ui::RuntimeSprites::of(engine()).createFromBytes(bytes, "news item " + std::to_string(loadNewsNum + 1));
    if (!sprite) return;
    platform::engine::GameObject* made = engine().instantiate(newsLayoutPrefab, NewsHolderInst.get());
    if (!made) {
        platform::ui::RuntimeSprites::of(engine()).release(*sprite);
        Log::error("the news item template does not build; the news stop there");
        return;
    }
    made->transform().setLocalScale({1, 1, 1});
    made->setName(made->name() + "_" + std::to_string(loadNewsNum + 1));
    if (auto* news = made->getComponentInChildren<NewsObjectController>(true)) {
        news->showPicture(*sprite);
        news->urlToOpen = item.newsClick_URL;
    } else {
        // No controller took the sprite, so it is released here; the made object stays and the
        // chain goes on.
        platform::ui::RuntimeSprites::of(engine()).release(*sprite);
    }
    // Must come before loadPicture, which reads the new position.
    ++loadNewsNum;
    if (loadNewsNum < static_cast<int>(newsDataList.newsList.size())) loadPicture();
    else showLoading(false);
}

void NewsFeedMenuController::LoadActionData(NewsGroupGiftTargetController& target) {
    // One record per screen: a second call while the first is under way would fill the item twice.
    if (!newsActionURL.empty() || actionDataRequested) return;
    if (loadNewsNum < 0 || loadNewsNum >= static_cast<int>(newsDataList.newsList.size())) return;
    actionDataRequested = true;
    platform::engine::Ref<NewsFeedMenuController> self(this);
    platform::engine::Ref<NewsGroupGiftTargetController> item(&target);
    NewsWebRequests::requestGroupGift(
        newsDataList.newsList[loadNewsNum].specialActionDataURL,
        [self, item](const std::string& text) {
            if (!self) return;
            // Cleared before the item is tested, so an item that vanished meanwhile does not block
            // a later call.
            self->actionDataRequested = false;
            if (!item) return;
            std::string whatIsWrong;
            std::optional<NewsGroupGiftTargetActionsList> record = NewsGroupGiftTargetActionsList::parse(text, &whatIsWrong);
            if (!record) {
                Log::warning("the group gift cannot be read (" + whatIsWrong + ")");
                return;
            }
            // Holds the text of the record, not an address. Being non-empty it closes the guard at
            // the top, whereas an unreadable record leaves the way open for another try.
            self->newsActionURL = text;
            item->groupGiftTargetsList = std::move(*record);
            item->convertData();
        },
        [self](const std::string& reason) {
            Log::warning("no group gift: " + reason);
            if (self) self->actionDataRequested = false;
        });
}

void NewsFeedMenuController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<NewsFeedMenuController>("NewsFeedMenuController")
        .field("NewsHolderInst", &NewsFeedMenuController::NewsHolderInst)
        .field("newsLayoutPrefab", &NewsFeedMenuController::newsLayoutPrefab)
        .field("loadingCircleInst", &NewsFeedMenuController::loadingCircleInst)
        .field("closeButton", &NewsFeedMenuController::closeButton)
        .field("popUpInstance", &NewsFeedMenuController::popUpInstance)
        .field("NewsGroupTargetPrefab", &NewsFeedMenuController::NewsGroupTargetPrefab);
}

}  // namespace tallowmir
