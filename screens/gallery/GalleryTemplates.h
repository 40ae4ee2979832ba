// The gallery's object templates and its scene, built by code: the cell and its parts, the
// labels, the captions, the category strip, the effects and the scene "Gallery".
#pragma once

namespace GalleryTemplates {

// Registers the templates and the scene "Gallery" in the current runtime.
void Register();

} // namespace GalleryTemplates
