/*
 * Turns a JSON object of permission results into a list of integer codes, dropping the keys; text
 * that fails to parse or is no object gives nullopt.
 */
#include "storage/json/PermissionReplyReader.h"

#include <exception>

#include "framework/host/CairnFoundation_Android.h"
#include "storage/json/JsonNode.h"
#include "storage/json/JsonObject.h"

namespace Cairn {

std::optional<std::vector<int>> PermissionReplyReader::Read(const std::string& message, int notACode) {
    Json::JsonNodePtr node;
    try {
        node = Json::JsonNode::ParseJsonString(message);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!node || !node->AsObject()) return std::nullopt;
    std::vector<int> codes;
    // A null member still adds an entry, so the list has one code per member.
    for (const auto& [key, value] : *node->AsObject()) codes.push_back(value ? value->ToInt32(notACode) : notACode);
    return codes;
}

void PermissionReplyReader::Register() { CairnFoundation_Android::SetReplyReader(&Read); }

} // namespace Cairn
