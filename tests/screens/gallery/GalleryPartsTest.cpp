// The gallery's small parts: a category strip's cells laid out by the grid and its snapping,
// a caption's side bars, a pack header's fade and the camera flash.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "screens/Gallery.h"
#include "screens/gallery/CategoryFrame.h"
#include "screens/gallery/Flasher.h"
#include "screens/gallery/GalleryCaptions.h"
#include "storage/savedata/Player.h"
#include "tests/screens/GalleryTestSupport.h"
#include "ui/Background.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"
#include "ui/WidgetTemplates.h"

using Korrimond::CategoryFrame;

namespace {

// Builds the surroundings the small parts rely on: a 1080 by 1920 screen, the core object, the
// widget templates, one background and the registered gallery scene. A test then creates its part
// directly and reads the part's own fields, without opening the gallery. Many expected numbers
// below follow from the width of 1080 set here.
class GalleryPartsTest : public ::testing::Test {
protected:
    GalleryPartsTest() {
        Engine::Screen::SetSize(1080, 1920);
        GalleryTesting::MakeCore();
        Ui::RegisterWidgetTemplates();
        Background::RegisterTemplate();
        // The tests take the screen's width from Background::Instance(), so a background has to
        // stand before a strip is built. Its template can be found only once it is registered,
        // hence the line above.
        Engine::GameObject::Instantiate(Engine::Template::Find(Background::TEMPLATE));
        Gallery::RegisterScene();
        harness.Step(2);
    }
    // Takes away the catalogue a test may have installed, so that it does not carry over into the
    // next test.
    ~GalleryPartsTest() override { GalleryTesting::RemoveCatalogue(); }

    // A vertical list for a strip to nest in.
    ScrollView* MakeList() {
        Engine::GameObject* view = Engine::GameObject::CreateUI("List");
        Engine::GameObject* content = Engine::GameObject::CreateUI("Content");
        content->GetTransform()->SetParent(view->GetTransform(), false);
        // The object is inactive while the list is added, so that _content and _axis are in place
        // by the time it is switched on.
        view->SetActive(false);
        auto* list = view->AddComponent<ScrollView>();
        list->_content = dynamic_cast<Engine::RectTransform*>(content->GetTransform());
        list->_axis = Engine::Vector3(0.0f, 1.0f, 0.0f);
        view->SetActive(true);
        return list;
    }

    Engine::Harness harness;
};

TEST_F(GalleryPartsTest, CategoryFrame_FiveArtworksStandInThreeColumnsOfTwoLines) {
    ArtworksLibrary* library = GalleryTesting::InstallCatalogue(GalleryTesting::Plain(5), 20);
    ScrollView* list = MakeList();
    CategoryFrame* frame = CategoryFrame::Create(list, library->GetArtworks(), {});
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Buttons().size(), 5u);
    EXPECT_EQ(frame->_scrollView->parent.Get(), list) << "the strip scrolls inside the list";
    struct Place {
        float x, y;
    };
    // Cells are 460 wide and 450 high and fill a column downwards before the next one starts: x =
    // -460 + 460 * (i / 2), y = -225 - 450 * (i % 2). Element 3 gives 3 / 2 = 1 and 3 % 2 = 1, so
    // it stands at (0, -675). Element 4 opens the third column alone.
    const Place places[] = {{-460.0f, -225.0f}, {-460.0f, -675.0f}, {0.0f, -225.0f}, {0.0f, -675.0f}, {460.0f, -225.0f}};
    for (int i = 0; i < 5; ++i) {
        auto* rect = dynamic_cast<Engine::RectTransform*>(frame->Buttons()[i]->GetGameObject()->GetTransform());
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, places[i].x) << "cell " << i;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, places[i].y) << "cell " << i;
    }
    EXPECT_FLOAT_EQ(frame->_scrollView->Content()->SizeDelta().x, 3 * 460.0f);
    const std::vector<ArtworkData*> all = library->GetArtworks();
    // Three artworks need two columns, 2 * 460 = 920, which is less than the screen's 1080, so the
    // content is widened to 1080. The five above needed 1380 and kept it.
    const std::vector<ArtworkData*> three(all.begin(), all.begin() + 3);
    CategoryFrame* narrow = CategoryFrame::Create(list, three, {});
    EXPECT_FLOAT_EQ(narrow->_scrollView->Content()->SizeDelta().x, Background::Instance()->Width())
        << "a strip narrower than the screen takes the screen's width";
}

TEST_F(GalleryPartsTest, CategoryFrame_CurrentColumnAndSnappingFollowTheCells) {
    ArtworksLibrary* library = GalleryTesting::InstallCatalogue(GalleryTesting::Plain(12), 20);
    // The current artwork is matched by name. Its grid row is 5 / 2 = 2, and the column is counted
    // from 1, so the answer is 3; the grid's rows are the strip's columns on screen.
    Player::Instance().CurrentArtworkData.Name = "G5";
    CategoryFrame* frame = CategoryFrame::Create(MakeList(), library->GetArtworks(), {});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetCurrentColumn(), 3) << "element 5 stands in grid row 2";
    Player::Instance().CurrentArtworkData.Name = "Elsewhere";
    EXPECT_EQ(frame->GetCurrentColumn(), 1) << "an artwork outside the strip counts as the first";
    // Six columns at x -1150 .. 1150 on a 1080 wide view: a snap puts a cell half a column
    // from the left edge, or the last one half a column from the right edge.
    const float half = Background::Instance()->Width() / 2.0f;
    // The cell at -230 is snapped to the left: the view's centre goes to -230 + 540 - 230 = 80 and
    // the content moves the opposite way, to -80. The cell then shows at -310, which is 230 from
    // the left edge at -540. The y passed in comes back unchanged.
    const Engine::Vector3 start = frame->GetNearestTargetPosition(Engine::Vector3(0.0f, 5.0f, 1.0f));
    EXPECT_FLOAT_EQ(start.x, -(-230.0f + half - 230.0f));
    EXPECT_FLOAT_EQ(start.y, 5.0f);
    // A position far past the end is held at the last cell: -(1150 - 540 + 230) = -840, which
    // shows that cell at 310, 230 short of the right edge at 540.
    const Engine::Vector3 end = frame->GetNearestTargetPosition(Engine::Vector3(-5000.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(end.x, -(1150.0f - half + 230.0f));
    // The result is the place for the view's centre, before the sign is turned for the content:
    // 100 + 540 - 230 = 410 for the left side and 100 - 540 + 230 = -210 for the right.
    EXPECT_FLOAT_EQ(CategoryFrame::CalculateScrollTargetPosition(100.0f, 1080.0f, CategoryFrame::Side::Left), 410.0f);
    EXPECT_FLOAT_EQ(CategoryFrame::CalculateScrollTargetPosition(100.0f, 1080.0f, CategoryFrame::Side::Right), -210.0f);
}

TEST_F(GalleryPartsTest, CategoryCaption_SideBarsShareTheWidthLeftBesideTheCaption) {
    Engine::GameObject* caption = Engine::GameObject::CreateUI("Caption");
    std::vector<Engine::Ref<Engine::RectTransform>> bars;
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* bar = Engine::GameObject::CreateUI("Bar");
        bar->GetTransform()->SetParent(caption->GetTransform(), false);
        bars.emplace_back(dynamic_cast<Engine::RectTransform*>(bar->GetTransform()));
    }
    auto* sides = caption->AddComponent<Korrimond::CategoryCaption>();
    sides->_sideRects = bars;
    // An empty reference still counts when the width is divided, but it must be skipped when the
    // sizes are written.
    sides->_sideRects.emplace_back(nullptr);
    // Resizing the caption is enough to lay the bars out again; UpdateSides is not called by hand
    // here.
    dynamic_cast<Engine::RectTransform*>(caption->GetTransform())->SetSizeDelta(Engine::Vector2(300.0f, 80.0f));
    // Three bars, one of them missing: (1080 - 300 - 180) / 3 each.
    for (const auto& bar : bars) EXPECT_EQ(bar->SizeDelta(), Engine::Vector2(200.0f, 42.0f));
    sides->_sideRects.pop_back();
    // Changing the list of bars does not resize the caption, so the update has to be asked for.
    // With two entries the share becomes (1080 - 300 - 180) / 2 = 300.
    sides->UpdateSides();
    for (const auto& bar : bars) EXPECT_EQ(bar->SizeDelta(), Engine::Vector2(300.0f, 42.0f));
}

TEST_F(GalleryPartsTest, PackCaption_HideFadesTheTextAndLinesOutOverASecond) {
    PackCaption* caption = PackCaption::Create(nullptr);
    ASSERT_NE(caption, nullptr);
    caption->SetHeader("7/40");
    EXPECT_EQ(caption->Header(), "7/40");
    caption->Hide();
    // Thirty frames are half a second, when the text must still be visible. The 35 after them pass
    // the full second with five frames to spare.
    harness.Step(30);
    EXPECT_GT(caption->textLabel->Color().a, 0.1f);
    harness.Step(35);
    EXPECT_NEAR(caption->textLabel->Color().a, 0.0f, 1e-3f);
    for (const auto& line : caption->lineSprites) EXPECT_NEAR(line->GetColor().a, 0.0f, 1e-3f);
}

TEST_F(GalleryPartsTest, Flasher_FlashesInTheThemeColourAndASecondFlashStartsOver) {
    struct Case {
        bool light;
        Engine::Color peak;
    };
    // Light mode peaks at a white of opacity 0.9, dark mode at an opaque near-black. Both channels
    // are compared below because the opacities alone lie close together.
    for (const Case& c : {Case{true, Engine::Color(1.0f, 1.0f, 1.0f, 0.9f)}, Case{false, Engine::Color(0.094f, 0.078f, 0.11f, 1.0f)}}) {
        Player::Instance().SetLightMode(c.light);
        Engine::GameObject* object = Engine::GameObject::Create("Flasher");
        Engine::GameObject* spriteObject = Engine::GameObject::Create("FlashSprite");
        spriteObject->GetTransform()->SetParent(object->GetTransform(), false);
        auto* sprite = spriteObject->AddComponent<Engine::SpriteRenderer>();
        // The sprite starts switched off, so the check after Flash() proves that the call itself
        // turns it on, before a frame has run.
        spriteObject->SetActive(false);
        auto* flasher = object->AddComponent<Korrimond::Flasher>();
        flasher->FlashSprite = sprite;
        flasher->Flash();
        EXPECT_TRUE(spriteObject->ActiveSelf());
        EXPECT_EQ(spriteObject->GetTransform()->LocalScale(), Engine::Vector3(3.0f, 3.0f, 1.0f));
        // Twelve frames are 0.2 seconds, by which time the colour has reached its peak.
        harness.Step(12);
        EXPECT_NEAR(sprite->GetColor().a, c.peak.a, 0.02f) << "light " << c.light;
        EXPECT_NEAR(sprite->GetColor().r, c.peak.r, 0.02f) << "light " << c.light;
        // The first flash is still running here. The second call must put the opacity back to 0 at
        // once rather than continue from the peak.
        flasher->Flash();
        EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f) << "a new flash starts from its start colour";
        harness.Step(60);
        EXPECT_FALSE(spriteObject->ActiveSelf()) << "the flash ends switched off";
    }
}

} // namespace
