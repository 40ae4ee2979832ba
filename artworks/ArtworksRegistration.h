// The artworks' start-up registration: what the composition root hands the runtime for
// artworks/ before the first frame, called after ui/.
#pragma once

// Registers what artworks/ owns: the photo import page's scene and the source of fresh state
// records for catalogue artworks whose file is missing.
void RegisterArtworks();
