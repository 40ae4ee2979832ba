/*
 * Edits the Gradle template on disk and finds files by name mask. The file edits share one path:
 * EditFile reads the whole text, runs an edit on it in memory, writes it back only when the edit
 * answers Changed, and logs what was refused or failed. For a list of elements,
 * AddGradleElementsToText checks everything first and leaves the insertion itself to
 * GradleTemplateText. Refusals and file failures come back in the GradleTemplateEdit, a failed
 * search as an empty optional.
 */
#include "platform/build/AndroidSettingUtils.h"

#include <algorithm>
#include <filesystem>

#include "common/helpers/CustomDebug.h"
#include "common/helpers/PathUtils.h"
#include "engine/io/FileSystem.h"
#include "platform/build/AndroidUtilsConstants.h"
#include "platform/build/GradleBuldSettings.h"

namespace {

using Status = GradleTemplateEdit::Status;

// Whether `name` matches `mask`, '*' standing for any run of characters and '?' for one.
bool MatchesMask(std::string_view name, std::string_view mask) {
    std::size_t n = 0;
    std::size_t m = 0;
    // The place of the latest '*' taken from the mask, npos while there is none; starName is where
    // the name goes on after the characters that '*' has swallowed so far.
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            // A mismatch after a '*' lets that star swallow one more character and tries the rest
            // of the mask again. For "aab" against "*ab" the first try matches 'a' and fails on
            // the second 'a'; the star then takes the first 'a', and "ab" matches. Going back to
            // the latest star is enough, so no recursion is needed.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // The name is used up here, so only trailing stars may be left in the mask: "ab" matches "ab*"
    // but not "ab?".
    return m == mask.size();
}

// Appends every folder below `folder` (links not followed), parents before children, names
// in order. False when a folder cannot be listed.
bool CollectFolders(const std::string& folder, std::vector<std::string>& folders) {
    Engine::FileBackend& backend = Engine::Files::Backend();
    std::vector<std::string> names;
    if (!backend.ListDirectory(folder, names).Ok()) return false;
    // Sorting makes the order of the result independent of the order in which the backend lists
    // the names.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string child = (std::filesystem::path(folder) / name).string();
        Engine::FileInfo info;
        // An entry that cannot be examined is skipped like a plain file; only a folder that cannot
        // be listed fails the whole walk. The false argument keeps links from being followed, so a
        // link back to a parent folder cannot make the recursion endless.
        if (!backend.Stat(child, false, info).Ok() || info.kind != Engine::FileKind::Directory) continue;
        folders.push_back(child);
        // On failure the folders found so far stay in the list, so a caller must not use it after
        // false.
        if (!CollectFolders(child, folders)) return false;
    }
    return true;
}

// Logs why an edit of `path` was refused or failed.
void LogProblem(const GradleTemplateEdit& edit, const std::string& path) {
    // A refusal gives one error per marker. Changed and Unchanged carry no markers and match none
    // of the conditions, so they log nothing.
    for (const std::string& marker : edit.markers) {
        if (edit.status == Status::MarkerMissing) CustomDebug::LogError("Marker " + marker + " not found in " + path);
        if (edit.status == Status::TextHoldsMarker)
            CustomDebug::LogError("A text for " + path + " holds the marker " + marker);
    }
    if (edit.status == Status::ReadFailed || edit.status == Status::WriteFailed) CustomDebug::LogError(edit.problem);
}

// Reads the template at `path`, applies `edit` to its text and writes it back through a
// temporary file when it changed.
template <class Edit>
GradleTemplateEdit EditFile(const std::string& path, Edit&& edit) {
    // The edit works on a local copy of the text and returns its own result, which replaces this
    // one. It is not called when the read fails.
    GradleTemplateEdit result;
    std::optional<std::string> content = Engine::Files::ReadAllText(path);
    if (!content) {
        result.status = Status::ReadFailed;
        result.problem = "Could not read the Gradle template: " + Engine::Files::LastError();
    } else {
        result = edit(*content);
        // Unchanged and refused edits do not touch the file. A failed write turns Changed into
        // WriteFailed, so Changed reaches the caller only when the file was written.
        if (result.status == Status::Changed && !Engine::Files::WriteAtomically(path, *content)) {
            result.status = Status::WriteFailed;
            result.problem = "Could not write the Gradle template: " + Engine::Files::LastError();
        }
    }
    LogProblem(result, path);
    return result;
}

} // namespace

std::vector<std::string> AndroidSettingUtils::SplitString(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find(AndroidUtilsConstants::GRADLE_SEPARATOR, start);
        // The last part runs to the end of the text. A part is added even when it is empty, so an
        // empty text gives one empty string and "a\t" gives "a" and "".
        parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

bool AndroidSettingUtils::IsArraysEquals(const std::vector<std::string>* first, const std::vector<std::string>* second) {
    // Past this line both pointers are known to be set, which the dereferences below rely on.
    if (!first || !second) return !first && !second;
    return *first == *second;
}

GradleTemplateEdit AndroidSettingUtils::AddGradleElements(const std::vector<AndroidGradleElement>& elements) {
    return AddGradleElementsToFile(
        elements, PathUtils::AppendPathComponent(PathUtils::DataFolder().string(), AndroidUtilsConstants::GRADLE_FILE_PATH));
}

GradleTemplateEdit AndroidSettingUtils::AddGradleElementsToFile(const std::vector<AndroidGradleElement>& elements,
                                                                const std::string& path) {
    // Returns the default result, Unchanged, before the file is read, so an empty list succeeds
    // even without a template.
    if (elements.empty()) return {};
    return EditFile(path, [&](std::string& content) { return AddGradleElementsToText(content, elements); });
}

// Works in three passes: look up the markers, look for reasons to refuse, then insert into a copy.
// Adding a check means adding it before the copy is edited, or a refusal could come after part of
// the work.
GradleTemplateEdit AndroidSettingUtils::AddGradleElementsToText(std::string& content,
                                                                const std::vector<AndroidGradleElement>& elements) {
    // Each element's marker (empty for a type without one), looked up once.
    std::vector<std::string> tags;
    tags.reserve(elements.size());
    // GetTagByType logs an error for a type without a marker. Keeping its answers means that error
    // appears once per such element, not once per pass. The list stays parallel to elements, index
    // by index.
    for (const AndroidGradleElement& element : elements) tags.push_back(GradleBuldSettings::GetTagByType(element.type));

    // Every refusal is found before anything changes, so the template is edited whole or
    // not at all: first the missing markers, then the texts that hold a marker.
    GradleTemplateEdit refusal;
    // Records a reason to refuse and keeps each marker once, in the order of first need. Two
    // elements that lack the same marker give one entry.
    const auto note = [&refusal](Status status, const std::string& marker) {
        refusal.status = status;
        if (std::find(refusal.markers.begin(), refusal.markers.end(), marker) == refusal.markers.end())
            refusal.markers.push_back(marker);
    };
    for (const std::string& tag : tags)
        if (!tag.empty() && !GradleTemplateText::HoldsMarker(content, tag)) note(Status::MarkerMissing, tag);
    // Leaving here keeps the two refusals apart: the markers in one result all belong to the same
    // status.
    if (refusal.status != Status::Unchanged) return refusal;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (tags[i].empty()) continue;
        // The text is compared with the markers of all sections, not just its own. A Dependencies
        // text holding the Repositories marker would otherwise create a second place where
        // repository lines are inserted, now or in a later run.
        for (const auto& [type, marker] : GradleBuldSettings::TagsInfos())
            if (elements[i].additionalText.find(marker) != std::string::npos) note(Status::TextHoldsMarker, marker);
    }
    if (refusal.status != Status::Unchanged) return refusal;

    std::string edited = content;
    bool changed = false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (tags[i].empty()) continue;
        // Trimming drops blank lines at both ends, and also the first line's own indentation; the
        // insertion indents by the marker line.
        const std::string_view text = GradleTemplateText::Trim(elements[i].additionalText);
        // The call must stand to the left of ||. With changed first, the short circuit would skip
        // every insertion after the first one that changed something. Elements sharing a marker
        // keep their order, as each goes in directly before the marker and so after the earlier
        // ones.
        changed = GradleTemplateText::PutTextByTag(edited, tags[i], text).status == Status::Changed || changed;
    }
    GradleTemplateEdit result;
    if (changed) {
        content = std::move(edited);
        result.status = Status::Changed;
    }
    return result;
}

// Takes the text as it is, untrimmed, and checks it for this one tag, without the table of
// sections that AddGradleElementsToText uses.
GradleTemplateEdit AndroidSettingUtils::PutTextByTag(const std::string& tag, const std::string& text, const std::string& file) {
    const std::string path = PathUtils::AppendPathComponent(PathUtils::DataFolder().string(), file);
    return EditFile(path, [&](std::string& content) { return GradleTemplateText::PutTextByTag(content, tag, text); });
}

std::optional<std::vector<std::string>> AndroidSettingUtils::GetAllFilesInDirectory(const std::string& directory,
                                                                                   const std::string& mask) {
    std::vector<std::string> folders;
    if (!CollectFolders(directory, folders)) return std::nullopt;
    // Added after the walk, so the files of the starting folder come last in the result.
    folders.push_back(directory);
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        // One folder that cannot be listed discards the files found so far, so a caller never
        // takes a partial list for a full one.
        const std::optional<std::vector<std::string>> inFolder = Engine::Files::ListFiles(folder);
        if (!inFolder) return std::nullopt;
        // The mask is held against the file name alone, so "*.gradle" finds matches at every
        // depth, while the path is stored as ListFiles gave it.
        for (const std::string& file : *inFolder)
            if (MatchesMask(std::filesystem::path(file).filename().string(), mask)) files.push_back(file);
    }
    return files;
}
