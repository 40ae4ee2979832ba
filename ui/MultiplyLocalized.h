// One localisation key whose text is split on "<next>" over several labels, kept in the
// current language.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class LocalizationManager;
}
class TextLabel;

// Fills Labels[i] with part i of the text when it starts, when the key is set and on every
// language change until it is destroyed.
class MultiplyLocalized : public Engine::MonoBehaviour {
public:
    static constexpr const char* NEXT = "<next>";

    // The labels that receive the parts, in order.
    std::vector<Engine::Ref<TextLabel>> Labels;
    // Applied to the whole text before it is split; none for no change.
    std::function<std::string(const std::string&)> PrepareText;

    const std::string& LocalizationKey() const { return _localizationKey; }
    // Stores the key and fills at once, through OnChangeLanguage.
    void SetLocalizationKey(const std::string& key);

    // Fills the labels. More parts than labels logs "MultiplyLocalized not found" and
    // changes nothing; labels past the last part keep their text. An entry font size of 1 or
    // more is set on every filled label, otherwise each gets its size from when it woke.
    virtual void OnChangeLanguage(Engine::LocalizationManager* manager);

    // The text split on `separator`, empty parts kept.
    static std::vector<std::string> Split(const std::string& text, const std::string& separator);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Subscribes OnChangeLanguage to the language changes once.
    void Initialize(Engine::LocalizationManager& manager);

    std::string _localizationKey;
    std::vector<int> startFontSizes;

private:
    void HandleLanguageChanged(Engine::LocalizationManager* manager) { OnChangeLanguage(manager); }
    bool _initialized = false;
};
