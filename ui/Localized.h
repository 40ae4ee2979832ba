// Puts the text of one localisation key into a TextLabel and keeps it in the current
// language: line-break escapes, optional upper case, format arguments and an outer format,
// and the entry's font size.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class LocalizationManager;
}
class TextLabel;

// One key, one label. It fills the label when it starts, whenever the key is set and on
// every language change until it is destroyed.
class Localized : public Engine::MonoBehaviour {
public:
    // The label to fill; when empty, the TextLabel on the same object.
    Engine::Ref<TextLabel> _label;
    // Show the text in upper case.
    bool _toUpper = false;
    // Outer format with one "{0}" that receives the text; empty for none.
    std::string _labelFormat;
    // Arguments for a text that contains "{0}"; empty for none.
    std::vector<Engine::FormatArg> Formatter;
    // After filling, rebuild the label in full instead of its normal update.
    bool _forceToRebuildLabel = false;

    const std::string& LocalizationKey() const { return _localizationKey; }
    // Stores the key and fills the label at once.
    void SetLocalizationKey(const std::string& key);

    // Fills the label from the current language (the manager passed in is not used).
    // A key the table lacks, or an entry without text, logs "Key: <key>" and empties the
    // label. A text whose braces do not form a format is shown unformatted, with a warning.
    void OnChangeLanguage(Engine::LocalizationManager* manager);

    // The label's font size when the component woke.
    int StartFontSize() const { return startFontSize; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ResolveLabel();

    std::string _localizationKey;
    int startFontSize = 0;
    bool _initialized = false;
};
