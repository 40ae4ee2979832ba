// Reading a whole local file as a request that finishes on a later frame: the engine's
// stand-in for a web request on a "file://" URL. The callback side runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/AsyncOperation.h"

namespace Engine {

// One finished or pending file read. Made only through Read/ReadNow and shared by handle.
class FileRequest {
public:
    // Reads `path` on the main thread's next drain of its queue (the next frame) and then
    // completes Operation(); without a runtime the read happens at once. Never throws: a
    // missing or unreadable file completes with Error() set and no bytes.
    static std::shared_ptr<FileRequest> Read(std::string path);
    // Reads `path` at once; the request is done when this returns.
    static std::shared_ptr<FileRequest> ReadNow(std::string path);

    const std::string& Path() const { return _path; }
    bool IsDone() const { return _operation.IsDone(); }
    // Completes once the read is over, successful or not.
    const AsyncOperation& Operation() const { return _operation; }
    // Empty on success (valid once done).
    const std::string& Error() const { return _error; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::string Text() const { return std::string(_bytes.begin(), _bytes.end()); }

    explicit FileRequest(std::string path);

private:
    void Run();

    std::string _path;
    AsyncOperation _operation = AsyncOperation::Make();
    std::string _error;
    std::vector<std::uint8_t> _bytes;
};

} // namespace Engine
