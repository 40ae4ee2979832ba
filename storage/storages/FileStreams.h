// Streams onto files through the engine's file seam (Engine::Files), so every byte of a
// storage file passes the backend that tests can make fail. Failures throw IOException.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/io/FileWriter.h"

namespace Cairn {

// A file being written. Bytes are buffered and go to the file on flush, Sync and Close; a
// write the medium refuses throws IOException out of the stream operation.
class FileOutputStream : public std::ostream {
public:
    // Creates the file or empties it; throws IOException when it cannot be opened.
    static std::unique_ptr<FileOutputStream> Create(const std::string& path);
    // Closes without reporting; call Close to learn whether everything reached the file.
    ~FileOutputStream() override;

    // Pushes everything written so far to the medium (fsync).
    void Sync();
    // Flushes and releases the file. A second Close does nothing.
    void Close();

    const std::string& Path() const { return _path; }

private:
    // The buffer between the stream and the file writer.
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(Engine::FileWriter writer);
        // Writes out what is buffered; throws IOException.
        void Drain();
        Engine::FileWriter& Writer() { return _writer; }

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        Engine::FileWriter _writer;
        std::vector<char> _bytes;
    };

    FileOutputStream(Engine::FileWriter writer, std::string path);

    std::unique_ptr<Buffer> _buffer;
    std::string _path;
    bool _closed = false;
};

// A file being read: its content is taken whole when it is opened (storage files are small).
class FileInputStream : public std::istream {
public:
    // Throws IOException when the file cannot be opened or read.
    static std::unique_ptr<FileInputStream> Open(const std::string& path);

    const std::string& Path() const { return _path; }

private:
    // Serves the bytes read at open.
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(std::vector<std::uint8_t> bytes);

    private:
        std::vector<std::uint8_t> _bytes;
    };

    FileInputStream(std::vector<std::uint8_t> bytes, std::string path);

    std::unique_ptr<Buffer> _buffer;
    std::string _path;
};

} // namespace Cairn
