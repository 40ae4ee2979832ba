// Localisation keys that several screens show.
#pragma once

struct LanguageKeys {
    static constexpr const char* NO_INTERNET = "Common.NoInternetConnection";
    static constexpr const char* NO_VIDEO = "Common.VideoIsNotAvailable";
    static constexpr const char* SOMETHING_WENT_WRONG = "Common.SomethingWentWrong";
};
