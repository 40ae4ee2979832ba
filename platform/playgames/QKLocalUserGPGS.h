// Play Games players as the engine sees them: a profile made from the plugin set's player
// record, and the local player with sign-in through "com.trandle.QKSocialGPGS.QKLocalUserGPGS".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/social/SocialPlatform.h"
#include "platform/playgames/PlayGamesRecords.h"

// One player: the record's id and display name; no picture, never a friend, always online.
class QKUserProfileGPGS : public virtual Engine::IUserProfile {
public:
    QKUserProfileGPGS() = default;
    explicit QKUserProfileGPGS(const QKNativeUserProfile& profile) { CopyFields(profile); }

    // Takes the record's id and display name; its other fields are dropped.
    void CopyFields(const QKNativeUserProfile& profile);

    std::string id() const override { return _id; }
    std::string userName() const override { return _userName; }
    const Engine::Texture2D* image() const override { return nullptr; }
    bool isFriend() const override { return false; }
    Engine::UserState state() const override { return Engine::UserState::Online; }

protected:
    std::string _id;
    std::string _userName;
};

// The local player of the run (Instance). Main thread only.
class QKLocalUserGPGS final : public QKUserProfileGPGS, public Engine::ILocalUser {
public:
    static constexpr const char* METHOD_AUTHENTICATE = "QKLocalUserGPGSAuthenticate";
    static constexpr const char* METHOD_IS_AUTHENTICATED = "QKLocalUserGPGSIsAuthenticated";
    static constexpr const char* METHOD_IS_UNDERAGE = "QKLocalUserGPGSIsUnderage";
    static constexpr const char* METHOD_GET_CURRENT_PLAYER_JSON = "QKLocalUserGPGSGetCurrentPlayerJSON";

    // The instance, made on first read; it lives as long as the runtime.
    static QKLocalUserGPGS& Instance();
    // The Java class of the local user, made once on first use.
    static Engine::AndroidJavaClass& JavaClass();

    // Sends "QKLocalUserGPGSAuthenticate". On a true answer the player text is asked for and,
    // when it reads as one player record, takes its id and display name (an empty or rejected
    // text keeps them; a rejected one is logged in development builds). Then the callback, if
    // any, gets the answer.
    void Authenticate(std::function<void(bool)> callback) override;
    bool authenticated() override;
    bool underage() override;
    // Not implemented: these three throw Cairn::NotImplementedException.
    std::vector<std::shared_ptr<Engine::IUserProfile>> friends() const override;
    void Authenticate(std::function<void(bool, std::string)> callback) override;
    void LoadFriends(std::function<void(bool)> callback) override;

    // What the sign-in handler does with the Java side's answer.
    void OnAuthenticated(bool success, const std::function<void(bool)>& callback);

private:
    struct Slot;
    QKLocalUserGPGS() = default;
};
