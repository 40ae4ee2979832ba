// The captions of the gallery's list: a section caption whose side bars fill the width left
// beside its text, the container the list's "Header" is made from, and a pack's header, a
// text with line sprites that can fade out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class SpriteRenderer;
class Transform;
} // namespace Engine
class Localized;
class TextLabel;

namespace Korrimond {

// A section caption: its side bars share the layout width left beside the caption.
class CategoryCaption : public Engine::MonoBehaviour {
public:
    // The side bars; missing ones are skipped but still count in the share.
    std::vector<Engine::Ref<Engine::RectTransform>> _sideRects;
    float _sideHeight = 42.0f;

    // Each side bar gets ((W - w - 180) / n, _sideHeight): W the layout width, w the
    // caption's own width, n the number of side bars. Nothing without side bars or without
    // the background.
    void UpdateSides();

protected:
    void Start() override;
    void OnRectTransformDimensionsChange() override;

private:
    Engine::Routine RebuildParentLater();
};

// The container of a section caption, made from "Prefabs/Gallery/AlbumName".
class CategoryCaptionContainer : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gallery/AlbumName";

    Engine::Ref<Localized> _caption;

    static CategoryCaptionContainer* Create(Engine::Transform* parent);
    void SetLocalizationKey(const std::string& key);
};

} // namespace Korrimond

// A pack's header in the gallery list, made from "Prefabs/Gallery/PackCaption".
class PackCaption : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Gallery/PackCaption";
    static constexpr float HIDE_TIME = 1.0f;

    Engine::Ref<TextLabel> textLabel;
    Engine::Ref<Engine::SpriteRenderer> fadeSprite;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> lineSprites;

    static PackCaption* Create(Engine::Transform* parent);
    void SetHeader(const std::string& text);
    // The fade sprite's size.
    void SetFadeSprite(float x, float y);
    // Fades the text and every line sprite out over a second.
    void Hide();
    // The header's text.
    std::string Header() const;
};
