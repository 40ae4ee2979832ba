// The desktop's answer to the plugin set's activity class: native popups become the engine's
// system dialog in a window and are answered by a fixed policy without one, toasts are the
// engine's toasts, and the runtime's pause and resume are the activity's visibility changes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"
#include "engine/ui/SystemPopup.h"

namespace Engine {
class Runtime;
}

namespace QKDesktop {

// The Java class "com.trandle.QKActivity.QKActivity" on the desktop. Owned through a
// std::shared_ptr (the bridge holds it so). Calls are made on the main thread; a popup or
// toast asked from another thread is handed to the main loop.
class DesktopActivity : public Engine::JavaClassHandler, public std::enable_shared_from_this<DesktopActivity> {
public:
    static constexpr const char* CLASS_NAME = "com.trandle.QKActivity.QKActivity";

    // How the popups are answered.
    struct Options {
        // The button a popup gets without a window (see HeadlessAnswer).
        Engine::PopupButton popupAnswer = Engine::PopupButton::Positive;
        // Whether popups show in the engine's dialog for the player to answer; none: when a
        // window is open.
        std::optional<bool> windowed;
    };

    explicit DesktopActivity(Options options);
    ~DesktopActivity() override;

    // "QKActivityShowPopup", "QKActivityShowToast", "QKActivityIsNeedToUpdate",
    // "QKActivitySetDebugEnable" and "QKActivitySetCallbackChangeVisibleState"; any other
    // method, or one of these with another argument count, throws
    // AndroidJavaException ("java.lang.NoSuchMethodError: <method>").
    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    // The flag last passed to "QKActivitySetDebugEnable".
    bool DebugEnabled() const { return _debugEnabled; }

    // The button a popup without a window presses: the asked role when it has a button,
    // else Positive when it has one, else the first present role in the order Positive,
    // Negative, Neutral; none for a popup without buttons, which stays open.
    static std::optional<Engine::PopupButton> HeadlessAnswer(Engine::PopupButton asked, const std::array<bool, 3>& present);
    // "positive", "negative" or "neutral" (any case); none for anything else.
    static std::optional<Engine::PopupButton> ParsePopupAnswer(std::string_view name);

private:
    void ShowPopup(const std::vector<Engine::JavaValue>& args);
    void SetVisibilityCallback(std::shared_ptr<Engine::AndroidJavaProxy> callback);
    void OnPaused(bool paused);

    Options _options;
    bool _debugEnabled = false;
    // The one Java-side slot of the visibility callback; a later registration replaces it.
    std::shared_ptr<Engine::AndroidJavaProxy> _visibilityCallback;
    // The runtime whose pause and resume are followed (the current one at registration).
    Engine::Runtime* _followed = nullptr;
};

} // namespace QKDesktop
