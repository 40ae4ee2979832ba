// Which kind of link an app profile builds to the app's store pages.
#pragma once

// The link flavour: the platform's own choice, a web page, or a link the store app opens.
enum class AppUrlType {
    PlatformDefault = 0,
    Http = 1,
    AppLink = 2,
};
