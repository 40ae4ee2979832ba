/*
 * Turns a failed step into a log line made of the step's name, the quoted path and a reason.
 */
#include "engine/io/FileBackend.h"

#include <system_error>

namespace Engine {

const char* FileStepName(FileStep step) {
    switch (step) {
    case FileStep::Open: return "open";
    case FileStep::Read: return "read";
    case FileStep::Write: return "write";
    case FileStep::Sync: return "fsync";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
    case FileStep::Unlink: return "unlink";
    case FileStep::MakeDirectory: return "mkdir";
    case FileStep::RemoveDirectory: return "rmdir";
    case FileStep::Stat: return "stat";
    case FileStep::ListDirectory: return "readdir";
    // Count is no step of its own, so it ends at "unknown", as does a value outside the enum.
    case FileStep::Count: break;
    }
    return "unknown";
}

std::string DescribeIoFailure(FileStep step, const std::string& path, const IoStatus& status) {
    std::string line = FileStepName(step);
    line += " '";
    line += path;
    line += "': ";
    // The system's text is preferred; the IoError kind serves only when the status has no code, so
    // {Other, 0} from a Stat of x reads "stat 'x': failed".
    if (status.systemCode != 0) {
        line += std::error_code(status.systemCode, std::generic_category()).message();
    } else {
        switch (status.error) {
        case IoError::None: line += "no error"; break;
        case IoError::NotFound: line += "not found"; break;
        case IoError::AlreadyExists: line += "already exists"; break;
        case IoError::Other: line += "failed"; break;
        }
    }
    return line;
}

} // namespace Engine
