/*
 * Signs the local player in through a Java class and copies the player's id and display name into
 * the one shared instance. Authenticate sends the request, and the Java answer comes back through
 * a proxy to OnAuthenticated, which fetches the player text and then calls the caller. The sign-in
 * and age queries go to Java on each call, so no copy of those answers is kept here.
 */
#include "platform/playgames/QKLocalUserGPGS.h"

#include <exception>
#include <utility>

#include "common/helpers/CustomDebug.h"
#include "engine/runtime/ServiceState.h"
#include "framework/scenes/WaitScreen.h"
#include "platform/bridge/QKAndroidJavaCallback.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"
#include "platform/playgames/QKSocialGPGS.h"

namespace {

constexpr float DELIVER_AT_ONCE = -1.0f;
constexpr const char* NOT_IMPLEMENTED = "The method or operation is not implemented.";

} // namespace

void QKUserProfileGPGS::CopyFields(const QKNativeUserProfile& profile) {
    _id = profile.id;
    _userName = profile.displayName;
}

// Per-runtime storage for the player and its Java class. Each is filled on its own first use, so
// asking for the class does not create the player.
struct QKLocalUserGPGS::Slot {
    std::shared_ptr<QKLocalUserGPGS> instance;
    std::unique_ptr<Engine::AndroidJavaClass> javaClass;
};

QKLocalUserGPGS& QKLocalUserGPGS::Instance() {
    Slot& slot = Engine::ServiceState<Slot>();
    if (!slot.instance) slot.instance = std::shared_ptr<QKLocalUserGPGS>(new QKLocalUserGPGS());
    return *slot.instance;
}

Engine::AndroidJavaClass& QKLocalUserGPGS::JavaClass() {
    Slot& slot = Engine::ServiceState<Slot>();
    // The Java name is built from the C++ type names of QKSocialGPGS and QKLocalUserGPGS, so
    // renaming either type also changes which Java class is looked up.
    if (!slot.javaClass)
        slot.javaClass = std::make_unique<Engine::AndroidJavaClass>(
            std::string(QKBridge::JAVA_CLASS_PREFIX) + QKBridge::SimpleTypeName(typeid(QKSocialGPGS)) + "." +
            QKBridge::SimpleTypeName(typeid(QKLocalUserGPGS)));
    return *slot.javaClass;
}

void QKLocalUserGPGS::Authenticate(std::function<void(bool)> callback) {
    // The handler looks the instance up when the answer arrives instead of capturing this, so the
    // proxy holds no pointer to the player.
    auto proxy = QKAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback)](bool success) { Instance().OnAuthenticated(success, callback); },
        DELIVER_AT_ONCE);
    JavaClass().InvokeStatic(METHOD_AUTHENTICATE, {proxy});
}

void QKLocalUserGPGS::OnAuthenticated(bool success, const std::function<void(bool)>& callback) {
    if (success) {
        // A standard exception from the Java call or the reading ends here in a log line, so the
        // callback below still runs.
        try {
            const std::string json = JavaClass().InvokeStatic(METHOD_GET_CURRENT_PLAYER_JSON, {}).AsString();
            if (!json.empty()) {
                if (std::optional<QKNativeUserProfile> profile = QKNativeUserProfile::FromJson(json))
                    CopyFields(*profile);
                else
                    CustomDebug::LogWarning("QKLocalUserGPGS: the player text is not a player record; the player stays: " +
                                            json);
            }
        } catch (const std::exception& error) {
            CustomDebug::LogWarning(std::string("QKLocalUserGPGS: the player cannot be read: ") + error.what());
        }
    }
    // The value passed on is the sign-in answer alone: true does not promise that the id and name
    // were refreshed, as the player text may have been empty or rejected.
    if (callback) callback(success);
}

bool QKLocalUserGPGS::authenticated() {
    return JavaClass().InvokeStatic(METHOD_IS_AUTHENTICATED, {}).To<bool>(METHOD_IS_AUTHENTICATED);
}

bool QKLocalUserGPGS::underage() { return JavaClass().InvokeStatic(METHOD_IS_UNDERAGE, {}).To<bool>(METHOD_IS_UNDERAGE); }

std::vector<std::shared_ptr<Engine::IUserProfile>> QKLocalUserGPGS::friends() const {
    throw Cairn::NotImplementedException(NOT_IMPLEMENTED);
}

void QKLocalUserGPGS::Authenticate(std::function<void(bool, std::string)>) {
    throw Cairn::NotImplementedException(NOT_IMPLEMENTED);
}

void QKLocalUserGPGS::LoadFriends(std::function<void(bool)>) { throw Cairn::NotImplementedException(NOT_IMPLEMENTED); }
