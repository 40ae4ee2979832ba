#include "artworks/ArtworksRegistration.h"

#include "artworks/ArtworksLibrary.h"
#include "artworks/PhotoImportPage.h"

void RegisterArtworks() {
    PhotoImportPage::RegisterScene();
    ArtworksLibrary::RegisterStateSource();
}
