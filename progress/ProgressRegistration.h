// The progress's start-up registration: what the composition root hands the runtime for
// progress/ before the first frame, called after artworks/.
#pragma once

// Registers what progress/ owns: the hint dialog's scene ("HintDialog") and the player's
// progress as the catalogue reads it (CatalogueProgress).
void RegisterProgress();
