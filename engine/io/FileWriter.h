// An open file being written, as handed out by Files::CreateOrTruncate: bytes go through
// the file backend the file was opened with, and the handle is closed when the writer dies.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/FileBackend.h"

namespace Engine {

// Move-only owner of one handle open for writing.
class FileWriter {
public:
    FileWriter(FileBackend& backend, FileHandle handle, std::string path);
    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    // Closes silently; call Close to learn whether buffered data reached the file.
    ~FileWriter();

    // Writes everything or answers false (short writes are retried; a full disk fails).
    // False also once the writer is closed. A failed write may leave part of the data.
    bool Write(std::span<const std::uint8_t> bytes);
    bool Write(std::string_view text);
    // Pushes what was written to the medium.
    bool Sync();
    // Releases the handle; false when the backend reported that data may be lost.
    // A second Close answers true.
    bool Close();

    bool IsOpen() const { return _open; }
    const std::string& Path() const { return _path; }

private:
    FileBackend* _backend;
    FileHandle _handle;
    std::string _path;
    bool _open;
};

} // namespace Engine
