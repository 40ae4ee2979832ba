// The development tools' start-up registration: what the composition root hands the runtime
// for devtools/ before the first frame, called last in the game layer.
#pragma once

// Registers what devtools/ owns with the runtime. The overlay registers nothing before the
// first frame: its component is made on demand.
void RegisterDevtools();
