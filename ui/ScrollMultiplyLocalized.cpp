/*
 * Builds a localised text as rows of separate labels, with link segments turned into buttons.
 * OnChangeLanguage empties the content, fetches the text and splits it three times: into rows,
 * then into plain and link segments, then each link into target and caption. CreateRaw supplies a
 * row and CreateLabel a measured label inside it, and SetScrollMetrics sizes the content last,
 * since it counts the rows made.
 */
#include "ui/ScrollMultiplyLocalized.h"

#include <cmath>

#include "common/helpers/CustomDebug.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "ui/Button.h"
#include "ui/LinkSettings.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search string is refused, since it matches everywhere and the loop would never end.
    // The search resumes after the inserted text, so replacing "a" with "aa" turns "aba" into
    // "aabaa" and stops.
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

const char* PlatformName(PlatformConstType type) {
    switch (type) {
    case PlatformConstType::Store: return "Google Play";
    case PlatformConstType::Account: return "Google";
    case PlatformConstType::None: break;
    }
    // A placeholder of type None is therefore removed from the text.
    return "";
}

} // namespace

void ScrollMultiplyLocalized::OnChangeLanguage(Engine::LocalizationManager* passed) {
    Engine::LocalizationManager& manager = passed ? *passed : Engine::LocalizationManager::Instance();
    currentLinkIndex = 0;
    Initialize(manager);
    // Emptied before the key and the entry are checked, so a missing text leaves no rows of the
    // former language.
    ClearScroll();
    if (_localizationKey.empty()) return;
    const Engine::LocalizedEntry* entry = manager.GetLocalizedEntry(_localizationKey);
    if (!entry || !entry->Text) return;
    const std::string text = PrepareText ? PrepareText(*entry->Text) : *entry->Text;

    for (const std::string& row : Split(text, NEXT)) {
        if (row.empty()) continue;
        Engine::HorizontalLayoutGroup* group = CreateRaw();
        // CreateRaw returns null only for lack of a content, which would stop every later row too.
        if (!group) return;
        groups.emplace_back(group);
        Engine::Transform* rowTransform = group->GetTransform();
        const std::vector<std::string> segments = Split(row, LINK);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const std::string& segment = segments[i];
            if (segment.empty()) continue;
            // Text before the first marker is segment 0 and plain, what lies between it and the
            // second marker is segment 1 and a link, and so on. Skipped empty segments still use
            // up an index, so the alternation holds.
            if (i % 2 == 0) {
                CreateLabel(textColor, segment, rowTransform);
                continue;
            }
            const std::vector<std::string> pieces = Split(segment, URL);
            if (pieces.size() >= 2) {
                // The caption is the last piece and the target the one before it, so earlier
                // pieces are ignored.
                TextLabel* label = CreateLabel(linkColor, pieces.back(), rowTransform);
                auto* button = label->GetGameObject()->AddComponent<HyperlinkButton>();
                const std::string& target = pieces[pieces.size() - 2];
                if (!target.empty()) button->URL = LinkSettings::Instance()->ResolveTarget(target);
            } else {
                TextLabel* label = CreateLabel(linkColor, segment, rowTransform);
                label->GetGameObject()->AddComponent<HyperlinkButton>();
                CustomDebug::LogError("URL is empty");
            }
            ++currentLinkIndex;
        }
        // Laid out at once, so the row reads right before the next layout pass.
        group->Arrange();
    }
    if (localizedMultiplyType == LocalizedMultiplyType::Scroll) SetScrollMetrics();
}

void ScrollMultiplyLocalized::ClearScroll() {
    ScrollView* view = scrollView.Get();
    Engine::RectTransform* content = view ? view->Content() : nullptr;
    if (content) {
        while (content->ChildCount() > 0) {
            Engine::Transform* child = content->GetChild(content->ChildCount() - 1);
            // The loop ends on the child count, which this detaching brings down; Destroy alone
            // need not do so at once.
            child->SetParent(nullptr, false);
            Engine::Object::Destroy(child->GetGameObject());
        }
    }
    groups.clear();
}

Engine::HorizontalLayoutGroup* ScrollMultiplyLocalized::CreateRaw() {
    ScrollView* view = scrollView.Get();
    Engine::RectTransform* content = view ? view->Content() : nullptr;
    if (!content) {
        Engine::Debug::LogError("ScrollMultiplyLocalized: no scroll view content to fill");
        return nullptr;
    }
    Engine::GameObject* row = Engine::GameObject::CreateUI("Raw");
    row->SetLayer(content->GetGameObject()->Layer());
    auto* group = row->AddComponent<Engine::HorizontalLayoutGroup>();
    auto* rect = static_cast<Engine::RectTransform*>(row->GetTransform());
    rect->SetParent(content, true);
    rect->SetLocalScale(Engine::Vector3(1, 1, 1));
    const Engine::Vector3 local = rect->LocalPosition();
    rect->SetLocalPosition(Engine::Vector3(local.x, local.y, -7.0f));
    // With size control and expansion off, the group places the labels but leaves them the
    // measured size that CreateLabel gave them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    // The row height equals the font size, the same figure SetScrollMetrics multiplies by the row
    // count.
    rect->SetSizeDelta(Engine::Vector2(1080.0f, static_cast<float>(fontSize)));
    if (localizedMultiplyType == LocalizedMultiplyType::NoneScroll) {
        group->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    }
    return group;
}

TextLabel* ScrollMultiplyLocalized::CreateLabel(const Engine::Color& color, const std::string& text,
                                                Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::CreateUI("l");
    std::string shown = text;
    for (const PlatformSwitchableElement& element : platformSwitchableElements) {
        if (!element.searchString.empty() && shown.find(element.searchString) != std::string::npos) {
            ReplaceAll(shown, element.searchString, PlatformName(element.type));
        }
    }
    auto* label = object->AddComponent<TextLabel>();
    label->SetFontSize(fontSize);
    label->SetFont(font.Get());
    label->SetColor(color);
    label->SetText(shown);
    // Rebuilt at once because the rect takes its size from the label just below.
    label->ForceRebuildAndUpdate();
    auto* rect = static_cast<Engine::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(label->Size());
    rect->SetParent(parent, true);
    object->SetLayer(parent ? parent->GetGameObject()->Layer() : object->Layer());
    rect->SetLocalPosition(Engine::Vector3(0, 0, 0));
    rect->SetLocalScale(Engine::Vector3(1, 1, 1));
    return label;
}

void ScrollMultiplyLocalized::SetScrollMetrics() {
    ScrollView* view = scrollView.Get();
    if (!view) return;
    if (auto* viewRect = dynamic_cast<Engine::RectTransform*>(view->GetTransform())) {
        viewRect->SetOffsetMax(Engine::Vector2(0.0f, topOffset));
    }
    Engine::RectTransform* content = view->Content();
    if (!content) return;
    // Ten rows at font size 36 give h 360; with topOffset 100 the content is 360 + 100 + 100 + 150
    // = 710 high and stands at y -180.
    const float h = std::max(0.0f, static_cast<float>(fontSize) * static_cast<float>(groups.size()));
    content->SetSizeDelta(Engine::Vector2(0.0f, h + std::fabs(topOffset) + TOP_OFFSET + BOTTOM_OFFSET));
    content->SetLocalPosition(Engine::Vector3(0.0f, -h / 2.0f, 0.0f));
}
