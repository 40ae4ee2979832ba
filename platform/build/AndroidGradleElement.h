// One addition to the Gradle build template: the section it belongs to and its lines.
#pragma once

#include <string>
#include <utility>

#include "engine/resources/FieldVisitor.h"
#include "platform/build/AndroidGradleTag.h"

// A serialised record of an SDK settings asset: lines for one section of the template.
struct AndroidGradleElement {
    AndroidGradleTagType type = AndroidGradleTagType::Dependencies;
    // One or more Gradle lines, separated by line breaks.
    std::string additionalText;

    AndroidGradleElement() = default;
    AndroidGradleElement(AndroidGradleTagType type_, std::string additionalText_)
        : type(type_), additionalText(std::move(additionalText_)) {}

    bool operator==(const AndroidGradleElement&) const = default;

    void Describe(Engine::FieldVisitor& v) {
        v("type", type);
        v("additionalText", additionalText);
    }
};
