// The framework's description of the app on one platform: identity, a display name and a
// time stamp. Concrete profiles (the game's store profiles) derive from it; the asset
// "AppProfile" in the resources is the one the framework itself would read.
#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/ScriptableObject.h"

namespace Cairn::Application {

// A platform profile of the app, kept as a settings asset.
class AppProfile : public Engine::ScriptableObject {
public:
    // The resource path of the profile asset.
    static constexpr const char* ASSET_PATH = "AppProfile";

    // The profile asset, loaded from the resources on first use and kept while it lives.
    // Throws std::runtime_error "AppProfile asset is not found" when the resources hold none.
    static AppProfile& Instance();

    // A unique id: a random GUID in its 36-character text form, made on the first read and
    // kept from then on.
    const std::string& Identifier() const;

    // The display name. Writing also renames the asset object. It hides Object::Name on
    // purpose: a profile's name is its own field, the object's name follows it.
    const std::string& Name() const { return _name; }
    void SetName(std::string name);

    // 100-ns ticks since 0001-01-01 UTC; ResetTimestamp sets it to the current UTC time.
    std::int64_t Timestamp() const { return _timestamp; }
    void ResetTimestamp();

    // The name when it is not empty, else the identifier.
    std::string GetNameOrIdentifier() const;

    // The persisted fields, under their own names.
    void Describe(Engine::FieldVisitor& visitor) override;

    std::string CompanyName;
    std::string ProductName;
    std::string ProductVersion;
    std::string BundleId;

protected:
    AppProfile() = default;

private:
    mutable std::string _identifier;
    std::int64_t _timestamp = 0;
    std::string _name;
};

} // namespace Cairn::Application
