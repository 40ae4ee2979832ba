// The settings of a file-system storage file: where it lives, whether it keeps its
// previous version, and the names of its three replicas.
#pragma once

namespace Cairn {

// The folder a platform file is placed in.
enum class FileSystemStorageScope : int { None = 0, Internal = 1, External = 2, Native = 3 };

// Whether a save keeps the previous version as a backup replica.
enum class BackupMode : int { Disabled = 0, KeepPreviousCopy = 1 };

// The three files of one storage file: the current version, the previous one, the one
// being written.
enum class FileReplicaType : int { Current = 0, Backup = 1, Temp = 2 };

} // namespace Cairn
