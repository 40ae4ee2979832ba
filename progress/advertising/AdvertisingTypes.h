// The shapes shared by the advertising layer: the ad networks it knows and the answer of a
// rewarded video.
#pragma once

#include <string>

// An ad network the registry can hold an adapter of.
enum class AdType : int {
    IronSource = 0,
};

// The network's name as the logs write it ("IronSource"); the number for any other value.
inline std::string AdTypeName(AdType type) {
    switch (type) {
    case AdType::IronSource: return "IronSource";
    }
    return std::to_string(static_cast<int>(type));
}

// The result of a rewarded video. None is never answered.
enum class ShowVideoStatus : int {
    None = 0,
    Success = 1,
    NoInternetAvailable = 2,
    NoVideoAvailable = 3,
    VideoCancelled = 4,
    InitializeFailed = 5,
};
