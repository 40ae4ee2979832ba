// The game's remote-config keys.
#pragma once

struct FirebaseKeys {
    // The int the player data reads into its rate-us counter at start-up.
    static constexpr const char* RATE_US_MATCH_COUNT = "Rate_Us_Match_Count";
};
