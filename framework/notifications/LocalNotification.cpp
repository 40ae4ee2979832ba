/*
 * Builds notification values whose strings are taken by value and moved into place; when no title
 * is given, it comes from the app profile.
 */
#include "framework/notifications/LocalNotification.h"

#include <utility>

#include "framework/profiles/AppProfile.h"

namespace Cairn {

namespace {

// The name is copied into the return value before the temporary profile that owns it is destroyed.
std::string ProductName() { return ::AppProfile::Instance()->ProductName; }

} // namespace

LocalNotification::LocalNotification(std::string identifier)
    : _identifier(std::move(identifier)), _title(ProductName()) {}

LocalNotification::LocalNotification(std::string identifier, std::string text)
    : _identifier(std::move(identifier)), _title(ProductName()), _text(std::move(text)) {}

LocalNotification::LocalNotification(std::string identifier, std::string title, std::string text)
    : _identifier(std::move(identifier)), _title(std::move(title)), _text(std::move(text)) {}

} // namespace Cairn
