#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
class RectTransform;
class PointerEventData;
class ScrollRect;
}  // namespace platform::ui

namespace tallowmir {

class DelayedScrollRect;

// The main menu's strip of five full-screen panels: swipes and the tab bar slide it from panel to panel.
// Overlays freeze the swiping through the counted touch block; vertical lists on the panels take a gesture
// first and hand a clearly horizontal one back to the strip.
class MenuCanvasController : public platform::engine::Behaviour {
public:
    enum class MenuIndexes { FAR_LEFT = 0, MIDDLE_LEFT = 1, CENTER = 2, MIDDLE_RIGHT = 3, FAR_RIGHT = 4 };
    enum class Directions { LEFT = -1, NONE = 0, RIGHT = 1 };
    static constexpr int kPanelCount = 5;

    static inline platform::engine::Ref<MenuCanvasController> Instance;
    // The counted touch block, shared by every overlay over the menu.
    static inline bool disableTouchHandler = false;
    static inline int disableTouchHandlerCalledCounter = 0;

    // Scene data: the five panels and the strip that carries them.
    platform::engine::Ref<platform::ui::RectTransform> farLeftMenu;
    platform::engine::Ref<platform::ui::RectTransform> middleLeftMenu;
    platform::engine::Ref<platform::ui::RectTransform> middleMenu;
    platform::engine::Ref<platform::ui::RectTransform> middleRightMenu;
    platform::engine::Ref<platform::ui::RectTransform> farRightMenu;
    platform::engine::Ref<platform::ui::RectTransform> menuHolder;
    // Shown only while the panel in view is the home panel and a rewarded video can be played.
    platform::engine::Ref<platform::engine::GameObject> rewardAdButton;

    // Sign-in upkeep and online gating (scene data).
    platform::engine::Template loginPopUp;
    std::vector<platform::engine::Ref<platform::ui::Button>> allButtons;
    std::vector<platform::engine::Ref<platform::ui::Button>> buttonsActiveForOffline;
    platform::engine::Template questionPopUp;
    platform::engine::Template getCoinsPopUp;
    platform::engine::Ref<platform::engine::GameObject> internetProblemText;
    int frames = 0;
    bool offlineMode = false;
    bool questionAsked = false;

    // The two-step tutorial after the tutorial match (scene data, then its state).
    static constexpr const char* kMessageFromPlayfab = "Prefabs/MessageFromPlayfab";
    static constexpr const char* kCloseCustomizeHeroButton = "CloseCustomizeHeroButton";
    static constexpr int kTutorialCoins = 500;
    static constexpr float kCloseButtonHandDelay = 5;
    // The operators' message last shown in this run.
    static inline std::u16string messageFromDevsShown;
    platform::engine::Template menuTutorialPrefab;
    platform::engine::Template tutorialHandPointer;
    platform::engine::Ref<platform::ui::RectTransform> multiplayerButtonTransform;
    platform::engine::Ref<platform::engine::GameObject> varnekButtonTutorialCanvas;
    std::vector<platform::engine::Ref<platform::ui::Button>> buttonsActiveForCustomizeTutorial;
    std::vector<platform::engine::Ref<platform::ui::Button>> buttonsActiveForMultiplayerTutorial;
    std::u16string customizeTutorialBubbleText =
        u"Now click on me in the main menu to enter the customization mode. Tap anywhere to close this popup.";
    std::u16string multiplayerTutorialBubbleText =
        u"Now click on the multiplayer button to check out where you can play against other people. Again tap anywhere "
        u"to close this pop up";
    bool areButtonsDisabledForTutorial = false;
    platform::engine::Ref<platform::engine::GameObject> handInstance;
    platform::engine::Ref<platform::engine::GameObject> closeButtonHandInstance;
    platform::engine::Ref<platform::engine::GameObject> getCoinsAfterTutorial;

    float currentWidth = 1080;
    float currentHeight = 1920;
    float UIScale_factor_width = 1;
    float UIScale_factor_height = 1;
    platform::engine::Vector2 firstPosition;
    platform::engine::Vector2 lastPosition;
    platform::engine::Vector2 direction;
    platform::engine::Vector2 directionBuffer;
    bool directionBufferFlag = false;
    float deadZone = 25;
    float snapDistance = 0.3f;
    float swipeSpeedToChange = 1500;
    int directionGoing = 0;
    bool moveCoroutineIsActive = false;
    int lastCoroutineMenuIndex = 2;
    bool fastSwipeWasMade = false;
    bool isDragging = false;

    // Vertical-list hand-over.
    platform::engine::Ref<DelayedScrollRect> scrRect;
    platform::engine::Vector2 touchOnScrollerStartPosition;
    bool isScrollingVetically = false;
    bool isVerticalScrollingStarted = false;
    bool isTouchReActivated = false;

    // Raised with (from, to) whenever the panel in view changes; the panels' own pages subscribe.
    platform::engine::Event<int, int> pageChanged;
    // The rewarded-video button's handler, and the two answers of the video it started.
    void onRewardedAdButtonClicked();
    void onRewardedAdApproved();
    void onRewardedAdFailed();
    void onCustomizeButtonClicked();
    void onCustomizeExitButtonClicked();

    // The tutorial's steps, in the order they come.
    void coinsAddedAfterTutorial();
    void markTutorialDone();
    void customizeTutorialStep();
    void multiplayerTutorialStep();
    void endTutorialStep();
    // Shows the operators' message from the cloud save, when there is one.
    void messageFromDevsInPlayfab();
    static constexpr int kRewardedAdCoins = 25;
    static constexpr int kRewardedAdPriority = 8;

    int currentIndex() const { return index; }
    // Clamps to the five panels and runs the page-entry rules.
    void setCurrentIndex(int value);

    static void raiseFlagForDisableMenuTouchHandler();
    static void lowerFlagForDisableMenuTouchHandler();
    // True while the strip is dragged: panel buttons drop their click.
    static bool isMenuDragging();
    // Drops a click with the warning when the strip is dragged; true when the click may go on.
    static bool clickAllowed();

    void goToMenu(int index);
    void snapToMenu(int index);
    void snapToNextScreen(bool toHigher);
    void changeDeadZone(const std::string& value);

    // The list is the scroll view the press is in (found above the pressed element).
    void onVerticalScrollerPointerDown(platform::ui::PointerEventData& data);
    void onVerticalScrollerDrag(platform::ui::PointerEventData& data);
    void onVerticalScrollerPointerUp(platform::ui::PointerEventData& data);
    void sendOnDragToScroller(platform::ui::PointerEventData& data);

    // Where the strip sits to show panel i.
    float stripXFor(int panel) const { return static_cast<float>(2 - panel) * currentWidth; }
    platform::ui::RectTransform* panel(int i) const;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void layOut();
    // The gating check, run on every 60th frame.
    void checkOnline();
    void setButtons(bool online);
    void showWonCoins();
    void startTutorialReward();
    // The tutorial's waits, run from the frame step so that a touch on the strip cannot stop them.
    void tutorialWaits();
    void showCloseButtonHand();
    void setButtonsInteractable(const std::vector<platform::engine::Ref<platform::ui::Button>>& buttons, bool value);
    platform::engine::Routine upkeep();
    platform::engine::Routine serverTime();
    void trackTouch();
    void beginTouch(platform::engine::Vector2 position);
    void releaseTouch(platform::engine::Vector2 position);
    void commitCutOffSlide();
    void startSlide(int target);
    void showRewardAdButton(bool shown);
    void reenableTouchHandler();
    platform::engine::Routine Move(int target);
    platform::engine::Routine lockListLater(platform::engine::Ref<DelayedScrollRect> list);

    int index = 2;
    bool laidOut = false;
    // A rewarded video this menu started and has not heard the end of.
    bool rewardedVideoPending = false;
    // The tutorial: its waits and the listeners it added, so that each can be taken off again.
    struct Wiring {
        platform::engine::Ref<platform::ui::Button> button;
        int listener = 0;
    };
    bool waitingForTutorialCoins = false;
    float closeButtonHandAt = -1;
    platform::engine::Ref<platform::ui::Button> closeCustomizeHeroButton;
    int multiplayerStepListener = 0;
    int closeButtonHandListener = 0;
    std::vector<Wiring> endStepWiring;
    int messageFromDevsSubscription = 0;
};

}  // namespace tallowmir
