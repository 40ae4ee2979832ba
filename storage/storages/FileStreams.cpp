/*
 * Puts standard streams over the engine's file calls. Output gathers in a fixed buffer that Drain
 * hands to the writer when it is full, on flush, on Sync and on Close; input is read whole at Open
 * and then served from memory. Call Close to learn of a failed last write, since the destructor
 * swallows it.
 */
#include "storage/storages/FileStreams.h"

#include "engine/io/FileSystem.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

namespace {
constexpr std::size_t BUFFER_SIZE = 64 * 1024;
}

// ---------------------------------------------------------------------------------------
// FileOutputStream
// ---------------------------------------------------------------------------------------

FileOutputStream::Buffer::Buffer(Engine::FileWriter writer) : _writer(std::move(writer)), _bytes(BUFFER_SIZE) {
    setp(_bytes.data(), _bytes.data() + _bytes.size());
}

void FileOutputStream::Buffer::Drain() {
    const std::size_t used = static_cast<std::size_t>(pptr() - pbase());
    if (used > 0) {
        const bool written = _writer.Write(std::span(reinterpret_cast<const std::uint8_t*>(pbase()), used));
        // Reset before the throw, so the bytes of a failed write are dropped and a later Drain
        // does not send them again.
        setp(_bytes.data(), _bytes.data() + _bytes.size());
        if (!written) throw IOException(Engine::Files::LastError());
    }
}

FileOutputStream::Buffer::int_type FileOutputStream::Buffer::overflow(int_type c) {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // c may be eof, which only asks for a drain; not_eof then answers another value, because
    // returning eof would report failure.
    return traits_type::not_eof(c);
}

int FileOutputStream::Buffer::sync() {
    Drain();
    return 0;
}

FileOutputStream::FileOutputStream(Engine::FileWriter writer, std::string path)
    : std::ostream(nullptr), _buffer(std::make_unique<Buffer>(std::move(writer))), _path(std::move(path)) {
    // The base starts with a null buffer because _buffer is not built yet, and that sets badbit.
    // rdbuf clears it, so it must come before exceptions(), which would otherwise throw at once.
    rdbuf(_buffer.get());
    // The buffer throws IOException; the stream passes it on instead of only setting a flag.
    exceptions(std::ios::badbit);
}

std::unique_ptr<FileOutputStream> FileOutputStream::Create(const std::string& path) {
    std::optional<Engine::FileWriter> writer = Engine::Files::CreateOrTruncate(path);
    if (!writer) throw IOException(Engine::Files::LastError());
    return std::unique_ptr<FileOutputStream>(new FileOutputStream(std::move(*writer), path));
}

FileOutputStream::~FileOutputStream() {
    try {
        Close();
    } catch (...) {
        // A failure here was not asked for; Close reports it to those who ask.
    }
}

void FileOutputStream::Sync() {
    if (_closed) throw IOException("sync '" + _path + "': the file is closed");
    // Buffered bytes must reach the writer first, or the sync would miss them.
    _buffer->Drain();
    if (!_buffer->Writer().Sync()) throw IOException(Engine::Files::LastError());
}

void FileOutputStream::Close() {
    if (_closed) return;
    // Set before the work, so after a failed Close the destructor's own call returns at once.
    _closed = true;
    try {
        _buffer->Drain();
    } catch (...) {
        // The writer is closed even when draining fails; its result is ignored so that the first
        // error is the one reported.
        _buffer->Writer().Close();
        throw;
    }
    if (!_buffer->Writer().Close()) throw IOException(Engine::Files::LastError());
}

// ---------------------------------------------------------------------------------------
// FileInputStream
// ---------------------------------------------------------------------------------------

FileInputStream::Buffer::Buffer(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {
    char* begin = reinterpret_cast<char*>(_bytes.data());
    setg(begin, begin, begin + _bytes.size());
}

FileInputStream::FileInputStream(std::vector<std::uint8_t> bytes, std::string path)
    : std::istream(nullptr), _buffer(std::make_unique<Buffer>(std::move(bytes))), _path(std::move(path)) {
    rdbuf(_buffer.get());
}

std::unique_ptr<FileInputStream> FileInputStream::Open(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) throw IOException(Engine::Files::LastError());
    return std::unique_ptr<FileInputStream>(new FileInputStream(std::move(*bytes), path));
}

} // namespace Cairn
