// Recording sink for tests.
#include "engine/testing/LogCapture.h"

#include <algorithm>

namespace Engine {

LogCapture::LogCapture() : _store(std::make_shared<Store>()) {
    // The sink captures the shared store, not this object, so it stays usable after the capture is
    // gone. SetSink hands back the sink it replaced, which the destructor needs.
    _previous = Debug::SetSink([store = _store](LogType type, const std::string& message, const Object*) {
        std::lock_guard<std::mutex> lock(store->mutex);
        store->entries.push_back({type, message});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must be destroyed innermost first; otherwise an older sink is put back while
    // a newer capture is still alive.
    Debug::SetSink(std::move(_previous));
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard<std::mutex> lock(_store->mutex);
    return _store->entries;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard<std::mutex> lock(_store->mutex);
    // An empty text matches any entry, but the answer is still false when nothing was recorded.
    return std::any_of(_store->entries.begin(), _store->entries.end(),
                       [text](const Entry& entry) { return entry.message.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(LogType type) const {
    std::lock_guard<std::mutex> lock(_store->mutex);
    return static_cast<std::size_t>(std::count_if(_store->entries.begin(), _store->entries.end(),
                                                  [type](const Entry& entry) { return entry.type == type; }));
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(_store->mutex);
    _store->entries.clear();
}

} // namespace Engine
