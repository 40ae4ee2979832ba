/*
 * Rebuilds the stored play order from the catalogue and hands the members, then the base class's,
 * to the storage visitor.
 */
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"

#include <algorithm>

#include "artworks/catalogue/ArtworksLibrary.h"
#include "storage/serialization/MemberVisitor.h"

void ArtworksLibraryWorkspace::ResetToDefault() {
    currentArtworksSequence.clear();
    completedArtworksByPlayer.clear();
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    if (!library) return;
    for (ArtworkData* artwork : library->AllArtworks())
        if (artwork && artwork->IsAvailableOnStart()) currentArtworksSequence.push_back(artwork->Name());
    const std::vector<TutorialData>& tutorials = library->TutorialDatas();
    // Walking backwards while inserting at the front keeps tutorial order: with tutorials A, B and
    // a list C, B, D, the first pass gives B, C, D and the second A, B, C, D. A tutorial that is
    // not available on start is still added.
    for (auto it = tutorials.rbegin(); it != tutorials.rend(); ++it) {
        const auto found = std::find(currentArtworksSequence.begin(), currentArtworksSequence.end(), it->workName);
        if (found != currentArtworksSequence.end()) currentArtworksSequence.erase(found);
        currentArtworksSequence.insert(currentArtworksSequence.begin(), it->workName);
    }
}

void ArtworksLibraryWorkspace::DescribeMembers(Cairn::MemberVisitor& v) {
    v("currentArtworksSequence", currentArtworksSequence);
    v("completedArtworksByPlayer", completedArtworksByPlayer);
    v("isAppClosedOnResult", isAppClosedOnResult);
    StorageFileSingleton<ArtworksLibraryWorkspace>::DescribeMembers(v);
}
