// The stored play order: the names of the artworks still to be played (the first is the
// current or next one), the names completed by the player, and whether the app went to the
// background while the result screen was up.
#pragma once

#include <string>
#include <vector>

#include "storage/storages/StorageFileSingleton.h"

// One storage file, reached through Instance().
class ArtworksLibraryWorkspace final : public Cairn::StorageFileSingleton<ArtworksLibraryWorkspace> {
public:
    std::vector<std::string>& CurrentArtworksSequence() { return currentArtworksSequence; }
    std::vector<std::string>& CompletedArtworksByPlayer() { return completedArtworksByPlayer; }
    bool IsAppClosedOnResult() const { return isAppClosedOnResult; }
    // Does not save.
    void SetIsAppClosedOnResult(bool value) { isAppClosedOnResult = value; }

    // Empty lists, then the catalogue's artworks available on start in catalogue order, with
    // the tutorial artworks moved to the front in tutorial order, each once. The flag keeps
    // its value.
    void ResetToDefault() override;
    void DescribeMembers(Cairn::MemberVisitor& v) override;

    std::vector<std::string> currentArtworksSequence;
    std::vector<std::string> completedArtworksByPlayer;
    bool isAppClosedOnResult = false;
};
