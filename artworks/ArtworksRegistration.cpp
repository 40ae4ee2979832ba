/*
 * Registers the photo page's scene, then the source of missing artwork states.
 */
#include "artworks/ArtworksRegistration.h"

#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/photo/PhotoImportPage.h"

void RegisterArtworks() {
    PhotoImportPage::RegisterScene();
    ArtworksLibrary::RegisterStateSource();
}
