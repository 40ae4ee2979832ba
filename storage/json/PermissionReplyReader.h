// Reads the Android foundation's permission replies with the framework's JSON document model,
// which the foundation itself (of a lower folder) cannot reach: the storage folder hands the
// reader over at start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Cairn {

// The JSON side of CairnFoundation_Android's permission replies.
class PermissionReplyReader {
public:
    PermissionReplyReader() = delete;

    // The integer code of each member of the JSON object `message`, in the object's order; a
    // member that holds no integer reads as `notACode`. None when the text is not a JSON
    // object (bad text included); never throws.
    static std::optional<std::vector<int>> Read(const std::string& message, int notACode);

    // Makes Read the reply reader of CairnFoundation_Android for the current run. Called by
    // the composition root once the runtime exists, and by test fixtures of the foundation.
    static void Register();
};

} // namespace Cairn
