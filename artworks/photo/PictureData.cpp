/*
 * Formats a one-line summary whose pixel count comes from Colors, not from Width times Height.
 */
#include "artworks/photo/PictureData.h"

#include "engine/core/Format.h"

namespace PhotoImport {

std::string PictureData::ToString() const {
    return Engine::Format("Picture data: {0} pixels ({1}x{2}), LOD: {3}", Colors.size(), Width, Height, LOD);
}

} // namespace PhotoImport
