// The Android block of an SDK settings asset ("androidSettings"): the manifest elements the
// SDK needs and the lines it adds to the Gradle template.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/FieldVisitor.h"
#include "platform/build/AndroidGradleElement.h"
#include "platform/build/AndroidManifestElement.h"

// A serialised record; written by the editor, read by the build step.
class AndroidBuildSettings {
public:
    AndroidBuildSettings() = default;

    const std::vector<AndroidManifestElement>& AndroidManifestElements() const { return androidManifestElements; }
    void SetAndroidManifestElements(std::vector<AndroidManifestElement> elements) { androidManifestElements = std::move(elements); }
    bool IsUseStartGradleElements() const { return isUseStartGradleElements; }
    void SetIsUseStartGradleElements(bool value) { isUseStartGradleElements = value; }
    // A copy: callers cannot change the record's list through it.
    std::vector<AndroidGradleElement> AndroidGradleElements() const { return androidGradleElements; }

    // Fills every manifest element, in order, with the same vector of values (see
    // AndroidManifestElement::SetValues: values of digits only are escaped in place, once).
    void SetKeysToManifest(std::vector<std::string>& keys);
    // Appends one element of that type per line, in order.
    void AddGradleElements(AndroidGradleTagType tagType, const std::vector<std::string>& elements);
    // Drops every Gradle element.
    void Reset() { androidGradleElements.clear(); }

    void Describe(Engine::FieldVisitor& v);

private:
    std::vector<AndroidManifestElement> androidManifestElements;
    bool isUseStartGradleElements = false;
    std::vector<AndroidGradleElement> androidGradleElements;
};
