// The puzzle's start-up registration: what the composition root hands the runtime for
// puzzle/ before the first frame, called after progress/.
#pragma once

// Registers what puzzle/ owns: the templates of the tutorial finger, the polygon glare and
// glow and the tutorial, and the match's scene ("Gameplay") with its own templates.
void RegisterPuzzle();
