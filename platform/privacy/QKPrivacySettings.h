// The privacy settings asset "QKPrivacySettings": what the consent flow and the EEA request
// read. So far it holds the EEA request's two values; the consent flow's own settings join
// it here.
#pragma once

#include <optional>
#include <string>

#include "framework/singletons/ScriptableSingleton.h"

// The settings asset; its defaults stand when no asset is shipped. Reached through Instance().
class QKPrivacySettings : public ScriptableSingleton<QKPrivacySettings> {
public:
    // The ad publisher id handed to the EEA request ("publisherID"); none while the asset
    // leaves it unset or empty. Not a secret: the Java side sends it to the consent library.
    std::optional<std::string> PublisherId() const;
    // The longest the Java side may take to answer the EEA request, in seconds
    // ("maxSecondsBeforeEeaLocationResponse", default 2).
    float MaxSecondsBeforeEeaLocationResponse() const { return _maxSecondsBeforeEeaLocationResponse; }

    void Describe(Engine::FieldVisitor& v) override;

private:
    std::string _publisherID;
    float _maxSecondsBeforeEeaLocationResponse = 2.0f;
};
