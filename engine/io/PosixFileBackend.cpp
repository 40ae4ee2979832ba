#include "engine/io/PosixFileBackend.h"

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

IoStatus FromErrno(int code) {
    IoStatus status;
    status.systemCode = code;
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        status.error = IoError::NotFound;
        break;
    case EEXIST:
        status.error = IoError::AlreadyExists;
        break;
    default:
        status.error = IoError::Other;
        break;
    }
    return status;
}

IoStatus LastErrno() { return FromErrno(errno); }

int FdOf(FileHandle handle) { return static_cast<int>(handle); }

} // namespace

PosixFileBackend& PosixFileBackend::Shared() {
    static PosixFileBackend backend;
    return backend;
}

IoStatus PosixFileBackend::Open(const std::string& path, OpenMode mode, FileHandle& handle) {
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::CreateTruncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::CreateExclusive: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    case OpenMode::Directory: flags |= O_RDONLY | O_DIRECTORY; break;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return LastErrno();
    }
    handle = fd;
    return IoStatus::Success();
}

IoStatus PosixFileBackend::Read(FileHandle handle, void* buffer, std::size_t size, std::size_t& read) {
    read = 0;
    ssize_t got;
    do {
        got = ::read(FdOf(handle), buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return LastErrno();
    }
    read = static_cast<std::size_t>(got);
    return IoStatus::Success();
}

IoStatus PosixFileBackend::Write(FileHandle handle, const void* data, std::size_t size, std::size_t& written) {
    written = 0;
    ssize_t put;
    do {
        put = ::write(FdOf(handle), data, size);
    } while (put < 0 && errno == EINTR);
    if (put < 0) {
        return LastErrno();
    }
    written = static_cast<std::size_t>(put);
    return IoStatus::Success();
}

IoStatus PosixFileBackend::Sync(FileHandle handle) {
    int result;
    do {
        result = ::fsync(FdOf(handle));
    } while (result != 0 && errno == EINTR);
    // Some file systems cannot sync a folder; that is no reason to call a save failed.
    if (result != 0 && (errno == EINVAL || errno == EROFS)) {
        struct stat st {};
        if (::fstat(FdOf(handle), &st) == 0 && S_ISDIR(st.st_mode)) {
            return IoStatus::Success();
        }
    }
    return result == 0 ? IoStatus::Success() : LastErrno();
}

IoStatus PosixFileBackend::Close(FileHandle handle) {
    // Linux frees the descriptor even when close reports EINTR, so it is never retried.
    if (::close(FdOf(handle)) != 0 && errno != EINTR) {
        return LastErrno();
    }
    return IoStatus::Success();
}

IoStatus PosixFileBackend::Rename(const std::string& from, const std::string& to, bool replace) {
    if (replace) {
        return ::rename(from.c_str(), to.c_str()) == 0 ? IoStatus::Success() : LastErrno();
    }
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return IoStatus::Success();
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return LastErrno();
    }
#endif
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return IoStatus::Success();
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV) {
        return LastErrno();
    }
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        return FromErrno(EEXIST);
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? IoStatus::Success() : LastErrno();
}

IoStatus PosixFileBackend::Unlink(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? IoStatus::Success() : LastErrno();
}

IoStatus PosixFileBackend::MakeDirectory(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0 ? IoStatus::Success() : LastErrno();
}

IoStatus PosixFileBackend::RemoveDirectory(const std::string& path) {
    return ::rmdir(path.c_str()) == 0 ? IoStatus::Success() : LastErrno();
}

IoStatus PosixFileBackend::Stat(const std::string& path, bool followLinks, FileInfo& info) {
    struct stat st {};
    const int result = followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (result != 0) {
        return LastErrno();
    }
    if (S_ISREG(st.st_mode)) {
        info.kind = FileKind::File;
    } else if (S_ISDIR(st.st_mode)) {
        info.kind = FileKind::Directory;
    } else if (S_ISLNK(st.st_mode)) {
        info.kind = FileKind::Symlink;
    } else {
        info.kind = FileKind::Other;
    }
    info.size = static_cast<std::uint64_t>(st.st_size);
    return IoStatus::Success();
}

IoStatus PosixFileBackend::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return LastErrno();
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
        errno = 0;
    }
    const int failure = errno;
    ::closedir(dir);
    return failure == 0 ? IoStatus::Success() : FromErrno(failure);
}

} // namespace Engine
