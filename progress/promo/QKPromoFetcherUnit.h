// One cross-promotion unit as the fetcher answers it: where it leads and what it asks of the
// player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the promoted page asks the player to do.
enum class QKPromoType : std::int32_t { Like = 0, Comment = 1, Subscription = 2 };

// A value record read from the fetcher's JSON text.
struct QKPromoFetcherUnit {
    std::string promoURL;
    QKPromoType promoType = QKPromoType::Like;

    // The unit a JSON object text describes: "promoURL" (a string) and "promoType" (the
    // kind's number). A member that is missing or of another type, or a number that names no
    // kind, keeps its default (no URL, Like); a text that is empty or not a JSON object gives
    // the default unit.
    static QKPromoFetcherUnit FromJson(std::string_view text);
};
