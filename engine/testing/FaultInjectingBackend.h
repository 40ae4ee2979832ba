// A file backend for tests: it passes every step to a real backend, counts the calls per
// kind of step, and fails the calls it was told to fail, so a test can break a save at
// the first fsync, at the rename, or halfway through a write.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/io/FileBackend.h"
#include "engine/io/PosixFileBackend.h"

namespace Engine {

// Wraps another backend and injects failures on chosen calls.
class FaultInjectingBackend final : public FileBackend {
public:
    explicit FaultInjectingBackend(FileBackend& inner = PosixFileBackend::Shared());

    // Fails the `n`-th call (1-based, counted since construction or Reset) of `step`.
    void FailNth(FileStep step, int n, IoError error = IoError::Other);
    // Fails every call of `step` from the `n`-th on.
    void FailFrom(FileStep step, int n, IoError error = IoError::Other);
    // Lets `bytes` more bytes through Write in all: the write that crosses the limit comes
    // back short, with only the bytes up to it written, and every later write fails, as
    // on a disk that fills up.
    void LimitWrittenBytes(std::size_t bytes);
    // Lets each write pass at most `bytes` and come back short without an error, as an
    // interrupted write does; callers must write the rest themselves.
    void LimitBytesPerWrite(std::size_t bytes);
    // Forgets the faults and the counts.
    void Reset();

    // Calls of `step` so far, failed ones included.
    int Calls(FileStep step) const;
    int TotalCalls() const;
    int InjectedFailures() const;

    IoStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) override;
    IoStatus Read(FileHandle handle, void* buffer, std::size_t size, std::size_t& read) override;
    IoStatus Write(FileHandle handle, const void* data, std::size_t size, std::size_t& written) override;
    IoStatus Sync(FileHandle handle) override;
    // An injected failure still closes the real handle, so tests leak no descriptors.
    IoStatus Close(FileHandle handle) override;
    IoStatus Rename(const std::string& from, const std::string& to, bool replace) override;
    IoStatus Unlink(const std::string& path) override;
    IoStatus MakeDirectory(const std::string& path) override;
    IoStatus RemoveDirectory(const std::string& path) override;
    IoStatus Stat(const std::string& path, bool followLinks, FileInfo& info) override;
    IoStatus ListDirectory(const std::string& path, std::vector<std::string>& names) override;

private:
    // Calls `first` to `last` (inclusive, 1-based) of one step fail with `error`.
    struct Fault {
        FileStep step;
        int first;
        int last;
        IoError error;
    };

    // Counts the call and answers the failure to report, if any.
    IoStatus Enter(FileStep step);

    FileBackend& _inner;
    mutable std::mutex _mutex;
    std::array<int, static_cast<std::size_t>(FileStep::Count)> _calls{};
    std::vector<Fault> _faults;
    std::size_t _bytesLeft = std::numeric_limits<std::size_t>::max();
    std::size_t _bytesPerWrite = std::numeric_limits<std::size_t>::max();
    int _injected = 0;
};

} // namespace Engine
