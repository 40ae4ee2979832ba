// The Android build step's operations: lists of Gradle lines kept as one string, the
// insertion of SDK lines into the Gradle template (checked against every marker before
// anything is written, and written through a temporary file), and a file search by mask.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "platform/build/AndroidGradleElement.h"
#include "platform/build/GradleTemplateText.h"

// Static build operations; the component itself holds no state.
class AndroidSettingUtils : public SingletonSceneComponent<AndroidSettingUtils> {
public:
    // The text split at every tab; empty parts stay ("a\t\tb" gives "a", "", "b").
    static std::vector<std::string> SplitString(const std::string& text);
    // Both null: true; one null: false; else the same length and equal strings (exact,
    // case-sensitive) at every index.
    static bool IsArraysEquals(const std::vector<std::string>* first, const std::vector<std::string>* second);

    // Puts the elements into the Gradle template under the engine's data folder
    // (AndroidUtilsConstants::GRADLE_FILE_PATH), see AddGradleElementsToFile.
    static GradleTemplateEdit AddGradleElements(const std::vector<AndroidGradleElement>& elements);
    // Puts the elements, in order, into the template file at `path` and writes it once
    // through a temporary file and a rename, only when its text changed. An element whose
    // type has no marker is skipped after the error "Tag <type> not found". When a marker
    // an element needs is missing from the template, or an element's text holds a marker,
    // nothing is written and the result says which markers; every refusal and file failure
    // is also written to the development error log. No elements: Unchanged, nothing read.
    static GradleTemplateEdit AddGradleElementsToFile(const std::vector<AndroidGradleElement>& elements,
                                                      const std::string& path);
    // The same on the template's text; `content` changes only when the result is Changed.
    static GradleTemplateEdit AddGradleElementsToText(std::string& content, const std::vector<AndroidGradleElement>& elements);

    // GradleTemplateText::PutTextByTag on the file `file` under the engine's data folder,
    // written through a temporary file and a rename when it changed.
    static GradleTemplateEdit PutTextByTag(const std::string& tag, const std::string& text, const std::string& file);

    // Every folder below `directory` at any depth (parents before their children, names in
    // order), then `directory` itself; for each in that order, the files directly inside it
    // whose name matches `mask` ('*' any run of characters, '?' one character). None when
    // `directory` or a folder below it cannot be listed.
    static std::optional<std::vector<std::string>> GetAllFilesInDirectory(const std::string& directory,
                                                                          const std::string& mask);
};
