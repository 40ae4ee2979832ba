// Erasing the player's personal data when the consent server reports it deleted: everything
// the game stored about the player goes, except the consent flow's own record of the deletion
// (without it the next start would greet a wiped player as a new one). A file the system
// refuses to remove is logged and tried again at the next start.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/privacy/QKPrivacyManager.h"

namespace Velmora {

class PersonalDataEraser {
public:
    PersonalDataEraser() = delete;

    // The preferences of the consent flow that outlive the erasure.
    static constexpr std::array<const char*, 8> KEPT_KEYS{
        QKPrivacyManager::WAS_PRIVACY_POPUPS_SHOWN_KEY,   QKPrivacyManager::USER_ID_KEY,
        QKPrivacyManager::WAS_PERSONAL_DATA_DELETED_KEY,  QKPrivacyManager::IS_USER_CONSENT_AVAILABLE_KEY,
        QKPrivacyManager::WAS_IDFA_SAVED_ON_SERVER_KEY,   QKPrivacyManager::IS_LAST_POSITION_IN_EUROPE_KEY,
        QKPrivacyManager::SAVED_IDFA_KEY,                 QKPrivacyManager::SAVED_FIREBASE_ID_KEY};
    // The preference listing the files still to remove, one full path a line.
    static constexpr const char* PENDING_FILES_KEY = "personal_data_files_to_remove";
    // The photo puzzles' folder under the internal storage folder.
    static constexpr const char* PHOTOS_FOLDER = "Photos";

    // Every preference but KEPT_KEYS (written at once), every storage file (unloaded first,
    // so nothing of theirs is written again this run), every "<name>.sav" state file and every
    // photo puzzle file in the internal storage folder. A file that cannot be removed is
    // logged as an error and listed under PENDING_FILES_KEY.
    static void Erase();

    // Removes the files a former erasure left behind; those that still resist stay listed
    // (and are logged again). Does nothing when none are listed.
    static void RemoveLeftovers();

    // The files listed under PENDING_FILES_KEY.
    static std::vector<std::string> PendingFiles();

private:
    // Removes each file; answers those that could not be removed, each logged.
    static std::vector<std::string> RemoveFiles(const std::vector<std::string>& files);
    static void SetPendingFiles(const std::vector<std::string>& files);
};

} // namespace Velmora
