/*
 * Fills one label from the localisation manager's entry for a key. Start, SetLocalizationKey and
 * the language event all lead to OnChangeLanguage, which subscribes on its first run and then
 * fills the label. The text passes through fixed steps: escapes, upper case, its own arguments,
 * then the outer format. Awake records the label's font size, the fallback for entries that bring
 * none.
 */
#include "ui/Localized.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "ui/TextLabel.h"

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Upper case of ASCII letters and of the Latin-1 and Cyrillic letters that have a simple
// two-byte upper-case form in UTF-8; other characters stay as they are.
std::string ToUpper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
            continue;
        }
        // These lead bytes cover U+00C0 to U+00FF and U+0400 to U+047F. The pair is decoded,
        // shifted and encoded again, since the lead byte may change too: D1 80 is U+0440, becomes
        // U+0420 and is written as D0 A0. A lead byte at the very end of the text is copied alone.
        if ((c == 0xC3 || c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            // U+00F7 is the division sign, which sits among the letters but has no upper case.
            if (code >= 0xE0 && code <= 0xFE && code != 0xF7) code -= 0x20;           // à..þ
            else if (code >= 0x430 && code <= 0x44F) code -= 0x20;                    // а..я
            else if (code >= 0x450 && code <= 0x45F) code -= 0x50;                    // ѐ..џ
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace

void Localized::ResolveLabel() {
    // Runs in Awake and on the first fill, so a key may be set before the component wakes. A label
    // assigned in the editor is kept.
    if (!_label) _label = GetComponent<TextLabel>();
}

void Localized::Awake() {
    ResolveLabel();
    if (TextLabel* label = _label.Get()) startFontSize = label->FontSize();
}

void Localized::Start() { OnChangeLanguage(&Engine::LocalizationManager::Instance()); }

void Localized::OnDestroy() {
    // The subscription holds `this`, so it must be gone before the component is.
    if (_initialized && Engine::LocalizationManager::HasInstance()) {
        Engine::LocalizationManager::Instance().LanguageChanged.Remove({this, &Localized::OnChangeLanguage});
    }
}

void Localized::SetLocalizationKey(const std::string& key) {
    _localizationKey = key;
    OnChangeLanguage(&Engine::LocalizationManager::Instance());
}

void Localized::OnChangeLanguage(Engine::LocalizationManager*) {
    Engine::LocalizationManager& manager = Engine::LocalizationManager::Instance();
    if (!_initialized) {
        ResolveLabel();
        // Subscribing comes before the label and key checks, so a component that cannot show
        // anything yet still follows later language changes.
        manager.LanguageChanged.Add({this, &Localized::OnChangeLanguage});
        _initialized = true;
    }
    TextLabel* label = _label.Get();
    if (!label) return;
    if (_localizationKey.empty()) {
        label->SetText("");
        return;
    }
    const Engine::LocalizedEntry* entry = manager.GetLocalizedEntry(_localizationKey);
    if (!entry || !entry->Text) {
        Engine::Debug::LogWarningFormat("Key: {0}", _localizationKey);
        label->SetText("");
        return;
    }
    std::string text = *entry->Text;
    // The two characters backslash and n become a line feed. This must precede upper-casing, which
    // would turn them into "\N" and hide them from the search.
    ReplaceAll(text, "\\n", "\n");
    if (_toUpper) text = ToUpper(text);
    // Without arguments or "{0}" the text is not parsed as a format, so its braces stay literal.
    // Arguments go in after upper-casing and keep their own case.
    if (!Formatter.empty() && text.find("{0}") != std::string::npos) {
        // A translation is outside input: a stray brace must not stop the screen.
        try {
            // Formatting into a separate string keeps `text` whole when the format throws halfway.
            std::string formatted;
            Engine::FormatArgsTo(formatted, text, std::span<const Engine::FormatArg>(Formatter));
            text = std::move(formatted);
        } catch (const Engine::FormatException& error) {
            Engine::Debug::LogWarning("Localized: text of key " + _localizationKey + " is not a valid format (" +
                                      error.what() + "); shown unformatted");
        }
    }
    // A negative entry size selects the recorded one; 0 is taken as a real size.
    label->SetFontSize(entry->FontSize >= 0 ? entry->FontSize : startFontSize);
    if (!_labelFormat.empty()) text = Engine::Format(_labelFormat, text);
    label->SetText(text);
    if (_forceToRebuildLabel) {
        label->ForceRebuildAndUpdate();
    } else {
        label->UpdateNow();
    }
}
