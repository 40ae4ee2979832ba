/*
 * Stands between file code and a real backend and decides, call by call, whether the step goes
 * through. Each override first passes through Enter, which counts the call and looks for a
 * matching fault; on a fault the inner backend is not touched, except by Close. Write has a second
 * stage that applies the byte limits and may shorten the request. Counts, faults and limits share
 * one mutex, which is released before the inner backend is called.
 */
#include "engine/testing/FaultInjectingBackend.h"

#include <algorithm>
#include <cerrno>

namespace Engine {

namespace {

// Builds a status that looks like a real failure by pairing the error kind with a plausible errno;
// kinds without a case of their own report EIO.
IoStatus Injected(IoError error) {
    IoStatus status;
    status.error = error;
    switch (error) {
    case IoError::NotFound: status.systemCode = ENOENT; break;
    case IoError::AlreadyExists: status.systemCode = EEXIST; break;
    default: status.systemCode = EIO; break;
    }
    return status;
}

} // namespace

// Only a reference is kept, so the inner backend must outlive this object.
FaultInjectingBackend::FaultInjectingBackend(FileBackend& inner) : _inner(inner) {}

void FaultInjectingBackend::FailNth(FileStep step, int n, IoError error) {
    std::lock_guard lock(_mutex);
    _faults.push_back({step, n, n, error});
}

void FaultInjectingBackend::FailFrom(FileStep step, int n, IoError error) {
    std::lock_guard lock(_mutex);
    // An upper bound of INT_MAX makes the range open-ended.
    _faults.push_back({step, n, std::numeric_limits<int>::max(), error});
}

void FaultInjectingBackend::LimitWrittenBytes(std::size_t bytes) {
    std::lock_guard lock(_mutex);
    // Replaces the remaining allowance rather than adding to it; bytes written earlier do not
    // count against it.
    _bytesLeft = bytes;
}

void FaultInjectingBackend::LimitBytesPerWrite(std::size_t bytes) {
    std::lock_guard lock(_mutex);
    _bytesPerWrite = bytes;
}

void FaultInjectingBackend::Reset() {
    std::lock_guard lock(_mutex);
    _calls.fill(0);
    _faults.clear();
    // The maximum stands for no limit, so Reset lifts both byte limits as well.
    _bytesLeft = std::numeric_limits<std::size_t>::max();
    _bytesPerWrite = std::numeric_limits<std::size_t>::max();
    _injected = 0;
}

int FaultInjectingBackend::Calls(FileStep step) const {
    std::lock_guard lock(_mutex);
    return _calls[static_cast<std::size_t>(step)];
}

int FaultInjectingBackend::TotalCalls() const {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (int calls : _calls) {
        total += calls;
    }
    return total;
}

int FaultInjectingBackend::InjectedFailures() const {
    std::lock_guard lock(_mutex);
    return _injected;
}

IoStatus FaultInjectingBackend::Enter(FileStep step) {
    std::lock_guard lock(_mutex);
    // Counted before the comparison, so the first call is number 1. With FailNth(FileStep::Sync,
    // 2), call 1 matches no range, call 2 fails and call 3 passes again.
    const int call = ++_calls[static_cast<std::size_t>(step)];
    for (const Fault& fault : _faults) {
        if (fault.step == step && call >= fault.first && call <= fault.last) {
            // The first matching fault decides the error and ends the search, so overlapping
            // faults add one injected failure per call.
            ++_injected;
            return Injected(fault.error);
        }
    }
    return IoStatus::Success();
}

IoStatus FaultInjectingBackend::Open(const std::string& path, OpenMode mode, FileHandle& handle) {
    if (IoStatus fault = Enter(FileStep::Open); !fault.Ok()) {
        return fault;
    }
    return _inner.Open(path, mode, handle);
}

IoStatus FaultInjectingBackend::Read(FileHandle handle, void* buffer, std::size_t size, std::size_t& read) {
    read = 0;
    if (IoStatus fault = Enter(FileStep::Read); !fault.Ok()) {
        return fault;
    }
    return _inner.Read(handle, buffer, size, read);
}

IoStatus FaultInjectingBackend::Write(FileHandle handle, const void* data, std::size_t size, std::size_t& written) {
    // Cleared up front so that a failed call never leaves a stale count with the caller.
    written = 0;
    if (IoStatus fault = Enter(FileStep::Write); !fault.Ok()) {
        return fault;
    }
    std::size_t allowed;
    {
        std::lock_guard lock(_mutex);
        // An empty write still passes on a full disk, as it needs no space.
        if (size > 0 && _bytesLeft == 0) {
            ++_injected;
            IoStatus full = Injected(IoError::Other);
            full.systemCode = ENOSPC;
            return full;
        }
        // With 10 bytes left and 4 per write, a caller pushing 12 bytes gets 4, 4 and 2 through if
        // the inner backend takes them all, and its next write fails with ENOSPC.
        allowed = std::min({size, _bytesLeft, _bytesPerWrite});
    }
    IoStatus status = _inner.Write(handle, data, allowed, written);
    if (status.Ok()) {
        std::lock_guard lock(_mutex);
        // The unlimited marker must not be reduced, or it would turn into an ordinary limit.
        // Otherwise the bytes actually written are charged, since the inner backend may itself
        // write fewer than allowed.
        if (_bytesLeft != std::numeric_limits<std::size_t>::max()) {
            _bytesLeft -= written;
        }
    }
    return status;
}

IoStatus FaultInjectingBackend::Sync(FileHandle handle) {
    if (IoStatus fault = Enter(FileStep::Sync); !fault.Ok()) {
        return fault;
    }
    return _inner.Sync(handle);
}

IoStatus FaultInjectingBackend::Close(FileHandle handle) {
    IoStatus fault = Enter(FileStep::Close);
    IoStatus real = _inner.Close(handle);
    // The injected error takes precedence over whatever the real close reported.
    return fault.Ok() ? real : fault;
}

IoStatus FaultInjectingBackend::Rename(const std::string& from, const std::string& to, bool replace) {
    if (IoStatus fault = Enter(FileStep::Rename); !fault.Ok()) {
        return fault;
    }
    return _inner.Rename(from, to, replace);
}

IoStatus FaultInjectingBackend::Unlink(const std::string& path) {
    if (IoStatus fault = Enter(FileStep::Unlink); !fault.Ok()) {
        return fault;
    }
    return _inner.Unlink(path);
}

IoStatus FaultInjectingBackend::MakeDirectory(const std::string& path) {
    if (IoStatus fault = Enter(FileStep::MakeDirectory); !fault.Ok()) {
        return fault;
    }
    return _inner.MakeDirectory(path);
}

IoStatus FaultInjectingBackend::RemoveDirectory(const std::string& path) {
    if (IoStatus fault = Enter(FileStep::RemoveDirectory); !fault.Ok()) {
        return fault;
    }
    return _inner.RemoveDirectory(path);
}

IoStatus FaultInjectingBackend::Stat(const std::string& path, bool followLinks, FileInfo& info) {
    if (IoStatus fault = Enter(FileStep::Stat); !fault.Ok()) {
        return fault;
    }
    return _inner.Stat(path, followLinks, info);
}

IoStatus FaultInjectingBackend::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (IoStatus fault = Enter(FileStep::ListDirectory); !fault.Ok()) {
        return fault;
    }
    return _inner.ListDirectory(path, names);
}

} // namespace Engine
