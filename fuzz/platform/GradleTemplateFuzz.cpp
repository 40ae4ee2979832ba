// Fuzz target for the Gradle template edit: any template and any texts, on the text alone.
// Input: the template, then zero-byte separated elements, each a type byte (0-3 a section,
// anything else a type without a marker) followed by its text. One insertion puts every line
// of its text just before each line holding its marker, and a second one changes nothing; a
// whole edit keeps every marker's count, leaves the template as it was when it refuses, holds
// every element's lines when it succeeds, and changes nothing when run again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "platform/build/AndroidSettingUtils.h"
#include "platform/build/GradleBuldSettings.h"
#include "platform/build/GradleTemplateText.h"

namespace {

using Status = GradleTemplateEdit::Status;

std::size_t Count(std::string_view text, std::string_view marker) {
    std::size_t count = 0;
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) ++count;
    return count;
}

// One insertion of `text` before `marker` on its own.
void CheckOneInsertion(const std::string& original, const std::string& marker, std::string_view text) {
    std::string content = original;
    const GradleTemplateEdit edit = GradleTemplateText::PutTextByTag(content, marker, text);
    if (Count(content, marker) != Count(original, marker)) std::abort();
    if (edit.status != Status::Changed) {
        if (content != original) std::abort();
    } else {
        const std::vector<std::string_view> inserted = GradleTemplateText::SplitLines(text);
        const std::vector<std::string_view> lines = GradleTemplateText::SplitLines(content);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(marker) == std::string_view::npos) continue;
            if (i < inserted.size()) std::abort();
            for (std::size_t k = 0; k < inserted.size(); ++k)
                if (GradleTemplateText::Trim(lines[i - inserted.size() + k]) != GradleTemplateText::Trim(inserted[k]))
                    std::abort();
        }
        if (!GradleTemplateText::ContainsLines(content, text)) std::abort();
    }
    const std::string once = content;
    if (GradleTemplateText::PutTextByTag(content, marker, text).status == Status::Changed || content != once) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // "Tag 7 not found" would be logged for every element without a section.
    Engine::Debug::SetDebugBuild(false);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t zero = input.find('\0', start);
        parts.push_back(input.substr(start, zero == std::string::npos ? std::string::npos : zero - start));
        if (zero == std::string::npos) break;
        start = zero + 1;
    }
    const std::string original = parts[0];
    const auto tags = GradleBuldSettings::TagsInfos();

    std::vector<AndroidGradleElement> elements;
    for (std::size_t i = 1; i < parts.size() && i <= 8; ++i) {
        if (parts[i].empty()) continue;
        const auto selector = static_cast<std::uint8_t>(parts[i][0]);
        const auto type = static_cast<AndroidGradleTagType>(selector < 4 ? selector : 7);
        elements.emplace_back(type, parts[i].substr(1));
        if (selector < 4) CheckOneInsertion(original, tags.at(type), elements.back().additionalText);
    }

    std::string content = original;
    const GradleTemplateEdit edit = AndroidSettingUtils::AddGradleElementsToText(content, elements);
    for (const auto& [type, marker] : tags)
        if (Count(content, marker) != Count(original, marker)) std::abort();
    if (!edit.Succeeded() && content != original) std::abort();
    if (edit.status == Status::Unchanged && content != original) std::abort();
    if (edit.Succeeded()) {
        for (const AndroidGradleElement& element : elements)
            if (tags.contains(element.type) && !GradleTemplateText::ContainsLines(content, element.additionalText))
                std::abort();
        const std::string once = content;
        if (AndroidSettingUtils::AddGradleElementsToText(content, elements).status != Status::Unchanged || content != once)
            std::abort();
    }
    return 0;
}
