// The localised rich text in a scroll view: rows on "<next>", plain and link labels on
// "<link>", link targets on "<url>", platform names, the scroll metrics, and a refill on a
// change of language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "ui/Button.h"
#include "ui/LinkSettings.h"
#include "ui/ScrollMultiplyLocalized.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"

namespace {

using namespace Engine;

// The two colours differ so that a label's colour alone shows whether it was built as a link.
const Color kText(0.1f, 0.1f, 0.1f, 1.0f);
const Color kLink(0.0f, 0.4f, 1.0f, 1.0f);

// Fixture with a full-stretch scroll view and one localised text wired to it. No key is set here,
// so a test gets its rows by calling SetLocalizationKey.
class ScrollMultiplyLocalizedTest : public ::testing::Test {
protected:
    ScrollMultiplyLocalizedTest() {
        Debug::SetDebugBuild(true);
        // "Rich" in English has four "<next>" and so five segments, one of them empty. Its links
        // cover a target with a label, a label with no target, and a placeholder target whose link
        // is left open at the end of the text. "Five" exists in English only.
        LocalizationTesting::RegisterTables({
            {"en", "Key,Text,FontSize\n"
                   "Rich,\"Read the<link>https://velmora.games/help<url>help page<link> now.<next><link>caption only"
                   "<next><next>Get it on {store}<next>See the <link>{terms}<url>Terms\"\n"
                   "Five,a<next>b<next>c<next>d<next>e\n"},
            {"de", "Key,Text,FontSize\n"
                   "Rich,Eins<next>Zwei\n"},
        });
        LocalizationManager::Instance().SetLanguage("en");

        GameObject* viewObject = GameObject::CreateUI("Scroll");
        viewRect = static_cast<RectTransform*>(viewObject->GetTransform());
        viewRect->SetAnchorMin(Vector2(0, 0));
        viewRect->SetAnchorMax(Vector2(1, 1));
        GameObject* contentObject = GameObject::CreateUI("Content");
        // The rows are expected to take over this layer from the content.
        contentObject->SetLayer(5);
        content = static_cast<RectTransform*>(contentObject->GetTransform());
        content->SetParent(viewRect, false);
        // The component is added while its object is inactive, so that its fields are filled in
        // before activation starts it. The text object below is built in the same order.
        viewObject->SetActive(false);
        view = viewObject->AddComponent<ScrollView>();
        view->_content = content;
        view->_workingArea = viewRect;
        view->_axis = Vector3(0, 1, 0);
        viewObject->SetActive(true);

        GameObject* textObject = GameObject::Create("Text");
        textObject->SetActive(false);
        rich = textObject->AddComponent<ScrollMultiplyLocalized>();
        rich->scrollView = view;
        rich->font = Font::Load("Fonts/PT_Sans-Regular");
        rich->textColor = kText;
        rich->linkColor = kLink;
        rich->platformSwitchableElements = {{PlatformConstType::Store, "{store}"}};
        textObject->SetActive(true);
    }
    ~ScrollMultiplyLocalizedTest() override { Debug::SetDebugBuild(false); }

    // The labels of row `i`, in order.
    std::vector<TextLabel*> Row(int i) const {
        // `i` must be below Groups().size(). A child without a TextLabel comes back as a null
        // entry, which callers have to check.
        std::vector<TextLabel*> labels;
        Transform* row = rich->Groups()[i]->GetTransform();
        for (Transform* child : row->Children()) labels.push_back(child->GetGameObject()->GetComponent<TextLabel>());
        return labels;
    }

    // As a member it is constructed before the constructor body runs, so the engine is up when the
    // objects are created. The pointers below are plain references; the fixture never deletes
    // them.
    Harness harness;
    RectTransform* viewRect = nullptr;
    RectTransform* content = nullptr;
    ScrollView* view = nullptr;
    ScrollMultiplyLocalized* rich = nullptr;
};

TEST_F(ScrollMultiplyLocalizedTest, Rich_RowsOfPlainTextAndLinks) {
    // Capturing starts before the key is set, because filling the rows is what logs the error
    // counted at the end.
    LogCapture log;
    rich->SetLocalizationKey("Rich");
    ASSERT_EQ(rich->Groups().size(), 4u) << "the empty row makes nothing";
    // One for each link: "help page", "caption only" and "Terms".
    EXPECT_EQ(rich->CurrentLinkIndex(), 3);
    EXPECT_EQ(content->ChildCount(), 4);

    struct Label {
        const char* text;
        bool link;
        const char* url;
    };
    // Kept in a named string because the table below stores only a pointer to its characters.
    const std::string defaultUrl = LinkSettings::Instance()->DefaultUrl();
    // Spaces next to a tag belong to the label, as in " now." and "See the ".
    const std::vector<std::vector<Label>> rows = {
        {{"Read the", false, nullptr}, {"help page", true, "https://velmora.games/help"}, {" now.", false, nullptr}},
        {{"caption only", true, defaultUrl.c_str()}},
        {{"Get it on Google Play", false, nullptr}},
        {{"See the ", false, nullptr}, {"Terms", true, LinkSettings::Instance()->TermsUrl().c_str()}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Transform* row = rich->Groups()[r]->GetTransform();
        EXPECT_EQ(row->GetGameObject()->Name(), "Raw");
        EXPECT_EQ(row->GetGameObject()->Layer(), 5);
        EXPECT_EQ(row->LocalPosition().z, -7.0f);
        EXPECT_EQ(static_cast<RectTransform*>(row)->GetRect().height, 36.0f);
        const std::vector<TextLabel*> labels = Row(static_cast<int>(r));
        ASSERT_EQ(labels.size(), rows[r].size()) << "row " << r;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Label& expected = rows[r][i];
            ASSERT_NE(labels[i], nullptr);
            EXPECT_EQ(labels[i]->Text(), expected.text) << "row " << r;
            EXPECT_EQ(labels[i]->Color(), expected.link ? kLink : kText) << expected.text;
            // The tables give no FontSize for this key, so 36 is the size used without one.
            EXPECT_EQ(labels[i]->FontSize(), 36);
            auto* button = labels[i]->GetGameObject()->GetComponent<HyperlinkButton>();
            EXPECT_EQ(button != nullptr, expected.link) << expected.text;
            if (button) {
                EXPECT_EQ(button->URL, expected.url) << expected.text;
                auto* box = labels[i]->GetGameObject()->GetComponent<BoxCollider2D>();
                ASSERT_NE(box, nullptr);
                // The touch area has a minimum of 90 each way, so it reaches beyond the 36 high
                // row.
                EXPECT_GE(box->Size().x, 90.0f);
                EXPECT_GE(box->Size().y, 90.0f);
            }
            EXPECT_GT(labels[i]->Size().x, 0.0f) << expected.text;
            // The rect is as wide as the measured text, which gives the row's layout group real
            // widths to place.
            EXPECT_EQ(static_cast<RectTransform*>(labels[i]->GetTransform())->GetRect().width, labels[i]->Size().x);
        }
    }
    // The single error comes from "caption only", the link without "<url>". It still becomes a
    // button, with the default target.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("URL is empty"));

    // The row's layout group puts the labels side by side, also after the refill on start.
    for (int frame = 0; frame < 2; ++frame) {
        // Fetched again on each pass, since a refill can replace the labels and leave earlier
        // pointers stale.
        const std::vector<TextLabel*> first = Row(0);
        EXPECT_LT(first[0]->GetTransform()->LocalPosition().x, first[1]->GetTransform()->LocalPosition().x);
        EXPECT_LT(first[1]->GetTransform()->LocalPosition().x, first[2]->GetTransform()->LocalPosition().x);
        harness.Step();
    }
    EXPECT_EQ(content->ChildCount(), 4);
}

TEST_F(ScrollMultiplyLocalizedTest, Rich_ScrollMetricsCountTheRows) {
    rich->SetLocalizationKey("Five");
    // Five rows of 36 plus 100 + 100 + 150 make 180 + 350 = 530.
    EXPECT_EQ(content->SizeDelta(), Vector2(0, 530));
    EXPECT_EQ(content->LocalPosition(), Vector3(0, -90, 0));
    EXPECT_EQ(viewRect->OffsetMax(), Vector2(0, 100));

    // A change of language leaves exactly the new rows.
    rich->SetLocalizationKey("Rich");
    // Nothing is called on the text itself: the language change alone has to refill it.
    ASSERT_TRUE(LocalizationManager::Instance().SetLanguage("de"));
    EXPECT_EQ(rich->Groups().size(), 2u);
    // The old four rows must be gone from the content at once, before a frame has run. The count
    // after the step shows that none come back.
    EXPECT_EQ(content->ChildCount(), 2);
    // The German text has no links, so the index starts over instead of continuing from 3.
    EXPECT_EQ(rich->CurrentLinkIndex(), 0);
    EXPECT_EQ(content->SizeDelta(), Vector2(0, 36 * 2 + 100 + 100 + 150));
    harness.Step();
    EXPECT_EQ(content->ChildCount(), 2);
    EXPECT_EQ(Row(1)[0]->Text(), "Zwei");

    // Without scrolling the rows centre their labels and the metrics stay.
    rich->localizedMultiplyType = LocalizedMultiplyType::NoneScroll;
    // A size the scroll metrics would not produce (five rows give 530), so any write to it would
    // show.
    content->SetSizeDelta(Vector2(10, 10));
    // Back to English first, because the German table has no "Five".
    ASSERT_TRUE(LocalizationManager::Instance().SetLanguage("en"));
    rich->SetLocalizationKey("Five");
    ASSERT_EQ(rich->Groups().size(), 5u);
    EXPECT_EQ(content->SizeDelta(), Vector2(10, 10));
    EXPECT_EQ(rich->Groups()[0]->ChildAlignment(), TextAnchor::MiddleCenter);
}

} // namespace
