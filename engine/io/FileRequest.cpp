/*
 * Reads a whole file at once or as a task posted to the main thread, and keeps the bytes or an
 * error text.
 */
#include "engine/io/FileRequest.h"

#include "engine/io/FileSystem.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

FileRequest::FileRequest(std::string path) : _path(std::move(path)) {}

void FileRequest::Run() {
    if (IsDone()) return;
    if (auto bytes = Files::ReadAllBytes(_path)) {
        _bytes = std::move(*bytes);
    } else {
        _error = Files::LastError().empty() ? "cannot read '" + _path + "'" : Files::LastError();
    }
    // Comes last, so that whoever sees the request done finds the result already stored.
    _operation.Complete();
}

std::shared_ptr<FileRequest> FileRequest::Read(std::string path) {
    auto request = std::make_shared<FileRequest>(std::move(path));
    if (Runtime* runtime = Runtime::Instance()) {
        // The captured handle keeps the request alive until the task runs, even if the caller
        // drops its own.
        runtime->MainThread().Post([request] { request->Run(); });
    } else {
        request->Run();
    }
    return request;
}

std::shared_ptr<FileRequest> FileRequest::ReadNow(std::string path) {
    auto request = std::make_shared<FileRequest>(std::move(path));
    request->Run();
    return request;
}

} // namespace Engine
