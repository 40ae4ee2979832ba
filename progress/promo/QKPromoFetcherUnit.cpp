/*
 * Reads a unit member by member over its defaults, so one bad member does not discard the other.
 */
#include "progress/promo/QKPromoFetcherUnit.h"

#include <nlohmann/json.hpp>

QKPromoFetcherUnit QKPromoFetcherUnit::FromJson(std::string_view text) {
    QKPromoFetcherUnit unit;
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json object = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) return unit;
    if (const auto url = object.find("promoURL"); url != object.end() && url->is_string()) unit.promoURL = url->get<std::string>();
    if (const auto type = object.find("promoType"); type != object.end() && type->is_number_integer()) {
        const std::int64_t value = type->get<std::int64_t>();
        // Checked before the cast: 2 becomes Subscription, while 3 or -1 leaves Like.
        if (value >= 0 && value <= static_cast<std::int64_t>(QKPromoType::Subscription))
            unit.promoType = static_cast<QKPromoType>(value);
    }
    return unit;
}
