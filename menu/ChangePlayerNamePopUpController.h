#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class InputField;
class Text;
}  // namespace platform::ui

namespace tallowmir {

class PlayFabManager;

// The pop-up in which the player chooses the name other players see: checked here, changed by the back end,
// then kept, counted and saved. It outlives scene loads until it closes.
class ChangePlayerNamePopUpController : public platform::engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/ChangePlayerNamePopUp";
    static inline const std::u16string kNoConnection = u"There is no connection with the server! Try again Later.";
    static inline const std::u16string kInvalidInput = u"Invalid Input Parameters";
    static inline const std::u16string kTooShort = u"Display Name is too short (min 3 symbols)!";

    platform::engine::Ref<platform::ui::InputField> playerNameInputField;
    platform::engine::Ref<platform::ui::Text> alert_txt;
    platform::engine::Ref<platform::engine::GameObject> cancelBtn;
    platform::engine::Template LoadingPopUpPrefab;
    platform::engine::Ref<platform::engine::GameObject> LoadingPopUpInst;
    float alphaFadeTime = 0.5f;
    bool isClosingStarted = false;
    PlayFabManager* PlayFabManagerInst = nullptr;

    // The first broken rule's message for a name, or empty when the client may be asked.
    static std::u16string nameProblem(const std::u16string& name, bool signedIn);

    void onEnable() override;
    void onDisable() override;

    void setPlayerName();
    void cancelChangeName();
    void hideCancelButton();
    void displayNameChangedSuccessfull(const std::u16string& newName);
    void displayNameError(const std::u16string& message);
    void savePurchaseToCloud();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine findClient();
    platform::engine::Routine saveToCloudLater();
    void close();
    void removeLoading();
};

}  // namespace tallowmir
