/*
 * Keeps one process-wide registry of class descriptions, searched by type text or by C++ type.
 * Register builds the names through the constructor and stores the description under both keys; it
 * and both Find overloads take the same lock. TypeNameOf asks the registry first and otherwise
 * composes the same text itself, without registering the class.
 */
#include "storage/serialization/DataType.h"

#include <map>
#include <mutex>

#include "engine/core/Object.h"

namespace Cairn {

namespace {

// Registered classes by full name and by C++ type. Descriptions are never removed.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<DataType>, std::less<>> byFullName;
    // Borrowed pointers to what byFullName owns; its unique_ptr values keep a description at one
    // address.
    std::map<std::type_index, const DataType*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// "Cairn::CairnHostData" -> "Cairn.CairnHostData".
std::string DottedName(const std::type_info& type) {
    std::string name = Engine::DemangledTypeName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Only a doubled colon becomes a dot, and the extra ++i skips its second half; a single
        // ':' is copied.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

} // namespace

DataType::DataType(const std::type_info& type, Factory factory, InstanceTest isInstance)
    : _index(type), _fullName(DottedName(type)), _factory(std::move(factory)), _isInstance(std::move(isInstance)) {
    // "Cairn.Player" has its last dot at 5, so _name becomes "Player"; with no dot the full name
    // serves as is.
    const std::size_t dot = _fullName.rfind('.');
    _name = dot == std::string::npos ? _fullName : _fullName.substr(dot + 1);
    _typeName = _fullName + ", " + MODULE_NAME;
}

const DataType& DataType::Register(const std::type_info& type, Factory factory, InstanceTest isInstance) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // A repeated registration gets the first description back and drops the new factory and test,
    // so comparing by address works.
    if (auto found = registry.byType.find(std::type_index(type)); found != registry.byType.end()) {
        return *found->second;
    }
    auto description = std::unique_ptr<DataType>(new DataType(type, std::move(factory), std::move(isInstance)));
    const DataType* raw = description.get();
    registry.byFullName[raw->FullName()] = std::move(description);
    registry.byType[raw->Index()] = raw;
    return *raw;
}

const DataType* DataType::Find(std::string_view typeName) {
    // "Full.Name, Module": the module part only says where the class lives; every class
    // of this program lives in the one module.
    std::string_view fullName = typeName.substr(0, typeName.find(','));
    // Spaces before the comma are dropped, leading ones are not. Without a comma the whole text is
    // the name.
    while (!fullName.empty() && fullName.back() == ' ') {
        fullName.remove_suffix(1);
    }
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byFullName.find(fullName);
    return found == registry.byFullName.end() ? nullptr : found->second.get();
}

const DataType* DataType::Find(const std::type_info& type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byType.find(std::type_index(type));
    return found == registry.byType.end() ? nullptr : found->second;
}

bool DataType::IsInstance(const ISerializableObject& object) const { return _isInstance(object); }

std::string DataType::TypeNameOf(const std::type_info& type) {
    // Find locks the mutex itself, so this must not be called with it held.
    if (const DataType* known = Find(type)) {
        return known->TypeName();
    }
    return DottedName(type) + ", " + MODULE_NAME;
}

std::string DataType::FullNameOf(const std::type_info& type) { return DottedName(type); }

} // namespace Cairn
