// Test helper that records log entries instead of printing them. While one is alive it is
// the log sink; destroying it puts back whatever sink was installed before.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

// Scoped recording sink; captures nest (the innermost one receives the entries).
class LogCapture {
public:
    // One recorded entry.
    struct Entry {
        LogType type;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy, so callers may read it while other threads keep logging.
    std::vector<Entry> Entries() const;

    // Whether any entry's message contains `text`.
    bool Contains(std::string_view text) const;

    std::size_t Count(LogType type) const;
    void Clear();

private:
    // Shared with the installed sink so a late entry from a worker never touches freed memory.
    struct Store {
        mutable std::mutex mutex;
        std::vector<Entry> entries;
    };

    std::shared_ptr<Store> _store;
    LogSink _previous;
};

} // namespace Engine
