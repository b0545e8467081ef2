#pragma once

#include <functional>
#include <string>

#include "backend/SocialLoginResult.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class InputField;
class Text;
}

namespace tallowmir {

// The social network's own login page, played inside the game: a name and a password go to the stand-in
// social network, which answers with a token (an unknown name becomes a new user). Wrong details keep the
// page open with the network's message; cancelling closes it with no token.
class SocialLoginPageController : public platform::engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/PopUpMenus/SocialLoginPage";

    // Scene data.
    platform::engine::Ref<platform::ui::InputField> nameField;
    platform::engine::Ref<platform::ui::InputField> passwordField;
    platform::engine::Ref<platform::ui::Text> errorText;

    std::function<void(const SocialLoginResult&)> onResult;

    void loginClicked();
    void cancelClicked();
    bool isWaiting() const { return waiting; }

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void finish(const SocialLoginResult& result);
    bool waiting = false;
    bool finished = false;
};

}  // namespace tallowmir
