// velmora-gradle: puts SDK lines into an Android Gradle build template before the template's
// section markers, as the Android build step does. Every marker the lines need is checked
// before anything is written; a template that lacks one is left as it was and the tool
// exits 1 naming it. The template is written once, through a temporary file and a rename.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/resources/JsonFieldReader.h"
#include "platform/build/AndroidBuildSettings.h"
#include "platform/build/AndroidSettingUtils.h"

namespace {

constexpr const char* USAGE =
    "usage: velmora-gradle TEMPLATE [ELEMENT]...\n"
    "Puts each element's lines into the Gradle template TEMPLATE, just before every line that\n"
    "holds the marker of the element's section, unless the template holds those lines already.\n"
    "Elements, applied in the order given (each option may repeat):\n"
    "  --dependencies TEXT    lines for **QUORVIXDEPENDENCIES**\n"
    "  --repositories TEXT    lines for **QUORVIXREPOSITORIES**\n"
    "  --plugins-above TEXT   lines for **QUORVIXPLUGINSABOVE**\n"
    "  --plugins-below TEXT   lines for **QUORVIXPLUGINSBELOW**\n"
    "  --elements FILE        the \"androidGradleElements\" of FILE, a JSON Android settings block:\n"
    "                         {\"androidGradleElements\": [{\"type\": \"Dependencies\", \"additionalText\": \"...\"}]}\n"
    "  --help                 this text\n"
    "TEXT may hold several lines. Exit status: 0 when the template holds every element's lines\n"
    "(written or already there), 1 when a marker is missing, a text holds a marker or a file\n"
    "cannot be read or written (the template is then unchanged), 2 for bad arguments.\n";

struct TextOption {
    const char* name;
    AndroidGradleTagType type;
};
constexpr TextOption TEXT_OPTIONS[] = {
    {"--dependencies", AndroidGradleTagType::Dependencies},
    {"--repositories", AndroidGradleTagType::Repositories},
    {"--plugins-above", AndroidGradleTagType::PluginsAbove},
    {"--plugins-below", AndroidGradleTagType::PluginsBelow},
};

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "velmora-gradle: %s\n%s", problem.c_str(), USAGE);
    return 2;
}

// Appends the Gradle elements of an Android settings block in the JSON file at `path`.
// False, after saying why, when the file cannot be read or holds errors.
bool ReadElementsFile(const std::string& path, std::vector<AndroidGradleElement>& elements, int& errorsLogged) {
    const std::optional<std::string> text = Engine::Files::ReadAllText(path);
    if (!text) {
        std::fprintf(stderr, "velmora-gradle: cannot read %s: %s\n", path.c_str(), Engine::Files::LastError().c_str());
        return false;
    }
    Engine::JsonFieldReader reader(*text, path);
    if (!reader.IsValid() || !reader.IsObject()) {
        std::fprintf(stderr, "velmora-gradle: %s is no JSON object%s%s\n", path.c_str(), reader.IsValid() ? "" : ": ",
                     reader.IsValid() ? "" : reader.ParseError().c_str());
        return false;
    }
    const int errorsBefore = errorsLogged;
    AndroidBuildSettings settings;
    reader.ReadInto(settings);
    if (errorsLogged != errorsBefore) return false;
    for (AndroidGradleElement& element : settings.AndroidGradleElements()) elements.push_back(std::move(element));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The library reports through the development log; here it goes to the error stream,
    // and errors are counted so that a bad elements file stops the run.
    int errorsLogged = 0;
    Engine::Debug::SetDebugBuild(true);
    Engine::Debug::SetSink([&errorsLogged](Engine::LogType type, const std::string& message, const Engine::Object*) {
        if (type == Engine::LogType::Error || type == Engine::LogType::Exception) ++errorsLogged;
        std::fprintf(stderr, "velmora-gradle: %s\n", message.c_str());
    });

    std::string templatePath;
    std::vector<AndroidGradleElement> elements;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        const TextOption* textOption = nullptr;
        for (const TextOption& option : TEXT_OPTIONS)
            if (argument == option.name) textOption = &option;
        if (textOption || argument == "--elements") {
            if (i + 1 >= argc) return UsageError(std::string(argument) + " needs a value");
            const std::string value = argv[++i];
            if (textOption) {
                elements.emplace_back(textOption->type, value);
            } else if (!ReadElementsFile(value, elements, errorsLogged)) {
                return 1;
            }
            continue;
        }
        if (argument.starts_with("-")) return UsageError("unknown option " + std::string(argument));
        if (!templatePath.empty()) return UsageError("one template only");
        templatePath = argument;
    }
    if (templatePath.empty()) return UsageError("no template given");
    if (elements.empty()) return UsageError("no elements given");

    const GradleTemplateEdit edit = AndroidSettingUtils::AddGradleElementsToFile(elements, templatePath);
    switch (edit.status) {
    case GradleTemplateEdit::Status::Changed:
        std::printf("velmora-gradle: wrote %s\n", templatePath.c_str());
        return 0;
    case GradleTemplateEdit::Status::Unchanged:
        std::printf("velmora-gradle: %s already holds every line\n", templatePath.c_str());
        return 0;
    default:
        // The library has logged the markers or the file problem.
        std::fprintf(stderr, "velmora-gradle: nothing written to %s\n", templatePath.c_str());
        return 1;
    }
}
