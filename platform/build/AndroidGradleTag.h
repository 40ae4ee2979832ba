// The sections of the Android Gradle build template that SDK lines go into, and the marker
// line that stands for each section in the template.
#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/FieldVisitor.h"

// A section of the Gradle template.
enum class AndroidGradleTagType : std::int32_t { Dependencies = 0, Repositories = 1, PluginsAbove = 2, PluginsBelow = 3 };
VELMORA_ENUM_NAMES(AndroidGradleTagType, {"Dependencies", AndroidGradleTagType::Dependencies},
                   {"Repositories", AndroidGradleTagType::Repositories}, {"PluginsAbove", AndroidGradleTagType::PluginsAbove},
                   {"PluginsBelow", AndroidGradleTagType::PluginsBelow})

// The marker of each section as it stands in the template.
struct AndroidGradleTagString {
    static constexpr const char* DEPENDENCIES = "**QUORVIXDEPENDENCIES**";
    static constexpr const char* REPOSITORIES = "**QUORVIXREPOSITORIES**";
    static constexpr const char* PLUGINSABOVE = "**QUORVIXPLUGINSABOVE**";
    static constexpr const char* PLUGINSBELOW = "**QUORVIXPLUGINSBELOW**";
};

// The type's name ("Dependencies"), or its number for a value outside the enumeration.
inline std::string AndroidGradleTagTypeName(AndroidGradleTagType type) {
    for (const Engine::EnumName& name : EnumNames(type))
        if (name.value == static_cast<std::int64_t>(type)) return std::string(name.name);
    return std::to_string(static_cast<std::int64_t>(type));
}
