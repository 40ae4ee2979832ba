// The banner of the ad mediation SDK as the settings describe it: its size kind, the size of a
// custom banner and where it stands on the screen.
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/resources/FieldVisitor.h"

// A serialised record of the IronSource settings ("bannerSettings").
struct IronSourceBannerSettings {
    // The SDK's banner sizes; Custom takes customBannerSize.
    enum class IronSourceBannerSizeType : std::int32_t { Default = 0, Large = 1, Rectangle = 2, Smart = 3, Custom = 4 };
    // Where the banner stands.
    enum class IronSourceBannerPosition : std::int32_t {
        Top = 0,
        Bottom = 1,
        TopLeft = 2,
        TopRight = 3,
        BottomLeft = 4,
        BottomRight = 5
    };

    IronSourceBannerSizeType sizeType = IronSourceBannerSizeType::Default;
    IronSourceBannerPosition position = IronSourceBannerPosition::Top;
    // Width and height of a Custom banner, in the SDK's units; sent to Java as whole numbers.
    Engine::Vector2 customBannerSize{100.0f, 100.0f};

    void Describe(Engine::FieldVisitor& v);
};

VELMORA_ENUM_NAMES(IronSourceBannerSettings::IronSourceBannerSizeType,
                   {"Default", IronSourceBannerSettings::IronSourceBannerSizeType::Default},
                   {"Large", IronSourceBannerSettings::IronSourceBannerSizeType::Large},
                   {"Rectangle", IronSourceBannerSettings::IronSourceBannerSizeType::Rectangle},
                   {"Smart", IronSourceBannerSettings::IronSourceBannerSizeType::Smart},
                   {"Custom", IronSourceBannerSettings::IronSourceBannerSizeType::Custom})
VELMORA_ENUM_NAMES(IronSourceBannerSettings::IronSourceBannerPosition,
                   {"Top", IronSourceBannerSettings::IronSourceBannerPosition::Top},
                   {"Bottom", IronSourceBannerSettings::IronSourceBannerPosition::Bottom},
                   {"TopLeft", IronSourceBannerSettings::IronSourceBannerPosition::TopLeft},
                   {"TopRight", IronSourceBannerSettings::IronSourceBannerPosition::TopRight},
                   {"BottomLeft", IronSourceBannerSettings::IronSourceBannerPosition::BottomLeft},
                   {"BottomRight", IronSourceBannerSettings::IronSourceBannerPosition::BottomRight})
