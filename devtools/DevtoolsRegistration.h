// The development tools' start-up registration: what the composition root hands the runtime
// for devtools/ before the first frame, called last in the game layer.
#pragma once

// Registers what devtools/ owns with the runtime: the match's debug overlay buttons, attached
// to each match from here (GameplayDebugButtons).
void RegisterDevtools();
