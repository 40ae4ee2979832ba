/*
 * Turns conditions on the app profile into ordinary builder predicates. The id and name variants
 * wrap their comparison in a profile predicate and go through the general one, which fetches the
 * profile.
 */
#include "framework/profiles/AppProfileCairnHostBuilderExtension.h"

#include "framework/profiles/AppProfile.h"

namespace Cairn::AppProfileCairnHostBuilderExtension {

ICairnHostBuilder& IncludeWithAppProfile(ICairnHostBuilder& builder, const std::function<bool(const AppProfile&)>& predicate,
                                         const ICairnHostBuilder::Action& action) {
    // An unset predicate is passed on as unset; wrapped in the lambda below it would look set, and
    // calling it would throw std::bad_function_call.
    if (!predicate) return builder.Include(ICairnHostBuilder::Predicate(), action);
    // The capture by reference relies on the condition being evaluated during this call. The
    // fetched profile lives only until the predicate returns, so the predicate must not keep a
    // reference to it.
    return builder.Include([&predicate](ICairnHostBuilder&) { return predicate(*AppProfile::Instance()); }, action);
}

ICairnHostBuilder& IncludeWithAppProfileId(ICairnHostBuilder& builder, const std::string& appProfileId,
                                           const ICairnHostBuilder::Action& action) {
    return IncludeWithAppProfile(
        builder, [&appProfileId](const AppProfile& profile) { return profile.Identifier() == appProfileId; }, action);
}

ICairnHostBuilder& IncludeWithAppProfileName(ICairnHostBuilder& builder, const std::string& appProfileName,
                                             const ICairnHostBuilder::Action& action) {
    return IncludeWithAppProfile(
        builder, [&appProfileName](const AppProfile& profile) { return profile.Name() == appProfileName; }, action);
}

} // namespace Cairn::AppProfileCairnHostBuilderExtension
