// The floating texts of Help::FlyAway are text labels: the UI toolkit registers their maker.
#pragma once

namespace Ui {

// Lets Help::FlyAway make its text as a TextLabel. Called once at start-up (and by tests that
// fly texts); calling it again changes nothing.
void RegisterFloatingText();

} // namespace Ui
