// IphoneSizesUtulity: whether the screen has a notch to keep clear of. Never true in this
// game, so the match screen never applies its notch shift.
#pragma once

#include <optional>

// Static screen-notch facts.
class IphoneSizesUtulity {
public:
    // The notch height in layout units.
    static constexpr float SIZE_NOTCH = 66.0f;

    // Set to false on first read, then kept.
    static bool IsIPhoneX() {
        if (!isIPhoneX) isIPhoneX = false;
        return *isIPhoneX;
    }

private:
    static inline std::optional<bool> isIPhoneX;
};
