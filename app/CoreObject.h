// The core object's template and the game layer's start-up registrations: what the
// composition root hands the runtime before the first frame.
#pragma once

namespace Velmora {

// The resource path of the core object's template.
inline constexpr const char* CORE_TEMPLATE_PATH = "Prefabs/worldCamera";

// Calls the framework layer's folder registrations in rank order: common/, framework/,
// storage/, animation/.
void RegisterFrameworkLayer();

// Calls the game layer's folder registrations in rank order: platform/, ui/, artworks/,
// progress/, puzzle/, screens/, devtools/. Together they fill in the hooks through which the
// framework layer reaches the game layer (the floating texts of Help::FlyAway, the preview
// glare of ObjectBouncer, the fresh state records of catalogue artworks whose file is
// missing) and register the game layer's object templates (the UI widgets, the background,
// the tutorial finger, the glare and glow) and its scenes built by code ("Gameplay",
// "Result", "HintDialog", "Universal", "PhotoImport").
void RegisterGameLayer();

// Registers the template "Prefabs/worldCamera": the core object, kept across scene loads,
// carrying the world camera, a child "DialogCamera" drawn after it (which leaves out the
// background's layer), the touch-input module and the UI event system, the app delegate, the
// fade of scene switches (`TransactionScreen` on a full-screen overlay child
// "TransactionScreen", uncovered at first), the loading picture (`LoadingSplash` on an overlay
// child "LoadingSplash" above the fade), the game's root `Game` with both cameras, the fade and
// the loading picture set, a child "SoundManager" with the game's sound manager, and the
// internet reachability watch (`QKInternetReachabilityManager`).
void RegisterCoreTemplate();

// Puts the first scene's objects in place: the persistent background (from its template,
// unless one is already there) and the core object. Both keep themselves across scene loads.
// Needs RegisterFrameworkLayer, RegisterGameLayer and RegisterCoreTemplate first.
void InstantiateCore();

} // namespace Velmora
