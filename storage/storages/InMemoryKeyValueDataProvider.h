// A key-value provider that lives in memory only: its entries last as long as the process.
#pragma once

#include <map>

#include "storage/storages/IDataProvider.h"

namespace Cairn {

// A dictionary of strings; reading a missing key through Get throws std::out_of_range.
class InMemoryKeyValueDataProvider final : public IKeyValueDataProvider {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    bool TryGetValue(const std::string& key, std::string& value) override;
    // Nothing to write.
    void Save() override {}
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;

private:
    std::map<std::string, std::string, std::less<>> _entries;
};

} // namespace Cairn
