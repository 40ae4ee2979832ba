/*
 * Spreads one localised text over several labels. Start, SetLocalizationKey and the language event
 * all call the virtual OnChangeLanguage, which subscribes once, fetches the entry, prepares and
 * splits its text and fills the labels by index.
 */
#include "ui/MultiplyLocalized.h"

#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "ui/TextLabel.h"

// Gives one part more than there are separators: "a<next>b<next>" yields "a", "b" and "", and a
// text without any yields itself. `separator` must not be empty, or the loop would not advance.
std::vector<std::string> MultiplyLocalized::Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

void MultiplyLocalized::Awake() {
    startFontSizes.clear();
    // An empty slot records 0 so that sizes and labels share their indices.
    for (const auto& label : Labels) startFontSizes.push_back(label ? label->FontSize() : 0);
}

void MultiplyLocalized::Start() { OnChangeLanguage(&Engine::LocalizationManager::Instance()); }

void MultiplyLocalized::OnDestroy() {
    if (_initialized && Engine::LocalizationManager::HasInstance()) {
        Engine::LocalizationManager::Instance().LanguageChanged.Remove(
            {this, &MultiplyLocalized::HandleLanguageChanged});
    }
}

void MultiplyLocalized::SetLocalizationKey(const std::string& key) {
    _localizationKey = key;
    OnChangeLanguage(&Engine::LocalizationManager::Instance());
}

void MultiplyLocalized::Initialize(Engine::LocalizationManager& manager) {
    if (_initialized) return;
    // Through a forwarder, so that a derived class's override is what runs.
    manager.LanguageChanged.Add({this, &MultiplyLocalized::HandleLanguageChanged});
    _initialized = true;
}

void MultiplyLocalized::OnChangeLanguage(Engine::LocalizationManager* passed) {
    Engine::LocalizationManager& manager = passed ? *passed : Engine::LocalizationManager::Instance();
    // Subscribes before the checks below, so a later language change still arrives when there is
    // no key yet.
    Initialize(manager);
    if (Labels.empty() || _localizationKey.empty()) return;
    const Engine::LocalizedEntry* entry = manager.GetLocalizedEntry(_localizationKey);
    if (!entry || !entry->Text) return;
    std::string text = PrepareText ? PrepareText(*entry->Text) : *entry->Text;
    const std::vector<std::string> parts = Split(text, NEXT);
    // Checked before the loop, so a mismatch never leaves the labels half filled.
    if (parts.size() > Labels.size()) {
        Engine::Debug::LogError("MultiplyLocalized not found");
        return;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        TextLabel* label = Labels[i].Get();
        // An empty slot uses up its part; the following parts keep their labels.
        if (!label) continue;
        label->SetText(parts[i]);
        if (entry->FontSize >= 1) {
            label->SetFontSize(entry->FontSize);
        } else if (i < startFontSizes.size()) {
            // The bound covers labels added after waking, which have no recorded size.
            label->SetFontSize(startFontSizes[i]);
        }
    }
}
