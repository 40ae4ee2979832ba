#include "engine/io/FileWriter.h"

#include <cerrno>
#include <utility>

#include "engine/io/FileSystem.h"

namespace Engine {

FileWriter::FileWriter(FileBackend& backend, FileHandle handle, std::string path)
    : _backend(&backend), _handle(handle), _path(std::move(path)), _open(true) {}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : _backend(other._backend), _handle(other._handle), _path(std::move(other._path)), _open(other._open) {
    other._open = false;
}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        Close();
        _backend = other._backend;
        _handle = other._handle;
        _path = std::move(other._path);
        _open = other._open;
        other._open = false;
    }
    return *this;
}

FileWriter::~FileWriter() { Close(); }

bool FileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (!_open) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t written = 0;
        IoStatus status = _backend->Write(_handle, bytes.data() + done, bytes.size() - done, written);
        if (status.Ok() && written == 0) {
            // A device that accepts nothing would loop forever; call it full.
            status.error = IoError::Other;
            status.systemCode = ENOSPC;
        }
        if (!status.Ok()) {
            Files::NoteFailure(FileStep::Write, _path, status);
            return false;
        }
        done += written;
    }
    return true;
}

bool FileWriter::Write(std::string_view text) {
    return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileWriter::Sync() {
    if (!_open) {
        return false;
    }
    const IoStatus status = _backend->Sync(_handle);
    if (!status.Ok()) {
        Files::NoteFailure(FileStep::Sync, _path, status);
        return false;
    }
    return true;
}

bool FileWriter::Close() {
    if (!_open) {
        return true;
    }
    _open = false;
    const IoStatus status = _backend->Close(_handle);
    if (!status.Ok()) {
        Files::NoteFailure(FileStep::Close, _path, status);
        return false;
    }
    return true;
}

} // namespace Engine
