// A localised rich text in a scroll view: rows split on "<next>", each row alternating plain
// text and links split on "<link>", a link reading target "<url>" caption. Every fill builds
// the rows and labels again from scratch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "ui/MultiplyLocalized.h"

namespace Engine {
class Font;
class HorizontalLayoutGroup;
class Transform;
} // namespace Engine
class ScrollView;

// How the rows are laid out.
enum class LocalizedMultiplyType { Scroll = 0, NoneScroll = 1 };
// Which platform name a placeholder stands for.
enum class PlatformConstType { None = 0, Store = 1, Account = 2 };
// A placeholder of the text, replaced by a platform name.
struct PlatformSwitchableElement {
    PlatformConstType type = PlatformConstType::None;
    std::string searchString;
};

// Labels and the font-size lists of the base are not used.
class ScrollMultiplyLocalized : public MultiplyLocalized {
public:
    static constexpr float TOP_OFFSET = 100.0f;
    static constexpr float BOTTOM_OFFSET = 150.0f;
    static constexpr const char* LINK = "<link>";
    static constexpr const char* URL = "<url>";

    float topOffset = 100.0f;
    LocalizedMultiplyType localizedMultiplyType = LocalizedMultiplyType::Scroll;
    Engine::Ref<ScrollView> scrollView;
    Engine::Ref<Engine::Font> font;
    int fontSize = 36;
    Engine::Color textColor;
    Engine::Color linkColor;
    std::vector<PlatformSwitchableElement> platformSwitchableElements;

    // Clears the content and builds one row per non-empty part. A link's target may be
    // "{terms}" or "{privacy}" for the addresses of LinkSettings; a link without a target
    // keeps the button's default one and logs "URL is empty" in development builds.
    void OnChangeLanguage(Engine::LocalizationManager* manager) override;

    // Destroys every child of the content (taking them out of it at once) and forgets the rows.
    void ClearScroll();
    // A row "Raw" with a horizontal layout group under the content.
    Engine::HorizontalLayoutGroup* CreateRaw();
    // A label "l" under `parent` showing `text` with the platform names put in.
    TextLabel* CreateLabel(const Engine::Color& color, const std::string& text, Engine::Transform* parent);
    // Sizes the content for the rows and moves the scroll view's rect below topOffset.
    void SetScrollMetrics();

    const std::vector<Engine::Ref<Engine::HorizontalLayoutGroup>>& Groups() const { return groups; }
    int CurrentLinkIndex() const { return currentLinkIndex; }

private:
    std::vector<Engine::Ref<Engine::HorizontalLayoutGroup>> groups;
    int currentLinkIndex = 0;
};
