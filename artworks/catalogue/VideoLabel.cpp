/*
 * Sets a gallery marker from the artwork's cached state: one open flag hides the object and
 * becomes `_locked`, while a null artwork changes neither.
 */
#include "artworks/catalogue/VideoLabel.h"

#include "artworks/catalogue/ArtworkData.h"
#include "common/helpers/CustomDebug.h"
#include "engine/scene/GameObject.h"
#include "storage/savedata/ArtworkStateData.h"

void VideoLabel::SetCounter(int total, ArtworkData* artwork) {
    if (!artwork) {
        CustomDebug::LogError("VideoLabel: no artwork to show the marker for");
        return;
    }
    const bool open = artwork->CachedStateData().IsOpen();
    GetGameObject()->SetActive(!open);
    _locked = open;
}
