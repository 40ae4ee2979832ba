// The album of finished artworks. This holds the layout constant the other screens share;
// the screen itself joins the same class.
#pragma once

#include "puzzle/SphereObject.h"

// The album screen.
class Album {
public:
    // The share of the screen width by which screens slide when the album opens or closes.
    static constexpr float ALBUM_MOVEMENT_OFFSET_MULTIPLIER = SphereObject::ALBUM_MOVEMENT_OFFSET_MULTIPLIER;
};
