// The platform wrappers' start-up registration: what the composition root hands the runtime
// for platform/ before the first frame, called first in the game layer.
#pragma once

// Registers what platform/ owns with the runtime. The wrappers register nothing before the
// first frame: the geolocation cache's segment class registers itself with its file, so that
// a stored cache is readable before the lookup first asks for it.
void RegisterPlatform();
