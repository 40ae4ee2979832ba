// The screens' start-up registration: what the composition root hands the runtime for
// screens/ before the first frame, called after puzzle/.
#pragma once

// Registers what screens/ owns: the result screen's scene ("Result"), the universal screen's
// scene ("Universal"), the settings screen's scene ("Settings"), the gallery's preview glare
// that ObjectBouncer shows, the loader ("Loader"), waiting ("Waiting") and title page
// ("Splash") scenes, and the announcer's template.
void RegisterScreens();
