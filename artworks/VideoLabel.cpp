/*
 * Shows the marker while an artwork is not open and hides it once it is.
 */
#include "artworks/VideoLabel.h"

#include "artworks/ArtworkData.h"
#include "common/CustomDebug.h"
#include "engine/scene/GameObject.h"
#include "storage/ArtworkStateData.h"

void VideoLabel::SetCounter(int total, ArtworkData* artwork) {
    if (!artwork) {
        CustomDebug::LogError("VideoLabel: no artwork to show the marker for");
        return;
    }
    // Asking may create and save the artwork's state record.
    const bool open = artwork->CachedStateData().IsOpen();
    GetGameObject()->SetActive(!open);
    _locked = open;
}
