/*
 * Fills the manifest elements, appends Gradle lines and lists the serialised fields.
 */
#include "platform/build/AndroidBuildSettings.h"

void AndroidBuildSettings::SetKeysToManifest(std::vector<std::string>& keys) {
    // When one element throws for a placeholder without a value, those before it stay filled and
    // those after it are not reached.
    for (AndroidManifestElement& element : androidManifestElements) element.SetValues(keys);
}

void AndroidBuildSettings::AddGradleElements(AndroidGradleTagType tagType, const std::vector<std::string>& elements) {
    for (const std::string& line : elements) androidGradleElements.emplace_back(tagType, line);
}

void AndroidBuildSettings::Describe(Engine::FieldVisitor& v) {
    v("androidManifestElements", androidManifestElements);
    v("isUseStartGradleElements", isUseStartGradleElements);
    v("androidGradleElements", androidGradleElements);
}
