// Conditional includes of the host builder over the app profile in use: a group of plugins,
// join points or storages added only for one profile. The condition is evaluated at the
// moment of the call, on a freshly fetched profile (AppProfile::Instance).
#pragma once

#include <functional>
#include <string>

#include "framework/host/ICairnHostBuilder.h"

class AppProfile;

namespace Cairn {

// Include (predicate, action) with conditions over the app profile.
namespace AppProfileCairnHostBuilderExtension {

// Runs `action` when `predicate` answers true for the profile; an unset predicate or action
// does nothing.
ICairnHostBuilder& IncludeWithAppProfile(ICairnHostBuilder& builder, const std::function<bool(const AppProfile&)>& predicate,
                                         const ICairnHostBuilder::Action& action);
// Runs `action` when `appProfileId` equals the profile's Identifier exactly.
ICairnHostBuilder& IncludeWithAppProfileId(ICairnHostBuilder& builder, const std::string& appProfileId,
                                           const ICairnHostBuilder::Action& action);
// Runs `action` when `appProfileName` equals the profile's Name exactly.
ICairnHostBuilder& IncludeWithAppProfileName(ICairnHostBuilder& builder, const std::string& appProfileName,
                                             const ICairnHostBuilder::Action& action);

} // namespace AppProfileCairnHostBuilderExtension

} // namespace Cairn
