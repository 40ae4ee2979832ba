// Text labels drawn through the offscreen GL device: a plain, an outlined, a shadowed, a
// wrapped and a faded label, each checked in its own area of the picture. Set
// VELMORA_TEST_PICTURES to a folder to keep the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Screenshot.h"
#include "render/RenderFixture.h"
#include "ui/TextLabel.h"

namespace {

using namespace RenderTest;

constexpr int kWidth = 320, kHeight = 200;

// An area of the picture in pixels, from the bottom left.
struct Area {
    int x0, y0, x1, y1;
};

class TextLabelRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto backend = RenderBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Graphics::SetBackend(std::move(backend));
    }

    // One world unit per pixel, the origin in the middle of the picture.
    void MakePixelCamera() { MakeCamera(Color(1, 1, 1, 1), kHeight / 2.0f); }

    static TextLabel* Label(const std::string& text, float x, float y) {
        auto* label = GameObject::Create("label")->AddComponent<TextLabel>();
        label->GetTransform()->SetPosition(Vector3(x, y, 0));
        label->SetFont(Font::Load("Fonts/PT_Sans-Bold"));
        label->SetFontSize(28);
        label->SetText(text);
        return label;
    }

    void ReadPicture() {
        pixels.assign(static_cast<std::size_t>(kWidth) * kHeight, Color32());
        Graphics::Backend().SetRenderTarget(nullptr);
        ASSERT_TRUE(Graphics::Backend().ReadPixels(0, 0, kWidth, kHeight, pixels.data()));
        if (const char* folder = std::getenv("VELMORA_TEST_PICTURES"))
            WriteScreenshot(Graphics::Backend(), std::string(folder) + "/" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }

    // Pixels of the area that pass the test, and the mean position of those.
    template <class Test>
    int Count(const Area& area, Test test, Vector2* centre = nullptr) const {
        int count = 0;
        double sx = 0, sy = 0;
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x)
                if (test(pixels[static_cast<std::size_t>(y) * kWidth + x])) {
                    ++count;
                    sx += x;
                    sy += y;
                }
        if (centre && count) *centre = Vector2(static_cast<float>(sx / count), static_cast<float>(sy / count));
        return count;
    }
    // Rows of the area holding at least one dark pixel.
    int DarkRows(const Area& area) const {
        int rows = 0;
        for (int y = area.y0; y < area.y1; ++y)
            rows += Count(Area{area.x0, y, area.x1, y + 1}, Dark) > 0 ? 1 : 0;
        return rows;
    }

    static bool Dark(const Color32& c) { return c.r < 60 && c.g < 60 && c.b < 60; }
    static bool Red(const Color32& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    static bool Blue(const Color32& c) { return c.b > 150 && c.r < 120 && c.g < 120; }

    std::vector<Color32> pixels;
};

TEST_F(TextLabelRender, Labels_DrawReadableTextWithTheirEffects) {
    MakePixelCamera();
    // Picture coordinates: x = 160 + world x, y = 100 + world y.
    TextLabel* plain = Label("Plain", -80, 60);
    TextLabel* outlined = Label("Outline", 80, 60);
    outlined->SetColor(Color(1, 1, 1, 1));
    outlined->SetEffect(TextLabel::TextEffect::Outline);
    outlined->SetOutlineSize(2);
    outlined->SetOutlineColor(Color(1, 0, 0, 1));
    TextLabel* shadowed = Label("Shadow", -80, 0);
    shadowed->SetEffect(TextLabel::TextEffect::Shadow);
    shadowed->SetShadowOffset(Vector2(4, -4));
    shadowed->SetShadowColor(Color(0, 0, 1, 1));
    TextLabel* wrapped = Label("wrap these words", 80, -10);
    wrapped->SetMaxWidth(110);
    wrapped->SetFontSize(22);
    TextLabel* faded = Label("Faded", -80, -65);
    faded->SetColor(Color(0, 0, 0, 0.3f));
    harness->Step();
    ReadPicture();

    const Area plainArea{0, 130, 160, 190}, outlineArea{160, 130, 320, 190}, shadowArea{0, 70, 160, 130};
    const Area wrapArea{160, 20, 320, 150}, fadedArea{0, 0, 160, 65};
    EXPECT_GT(Count(plainArea, Dark), 150) << "plain text is drawn in its colour";
    EXPECT_EQ(Count(plainArea, Red), 0);

    EXPECT_GT(Count(outlineArea, Red), 150) << "the outline copies surround the glyphs";
    EXPECT_GT(Count(outlineArea, [](const Color32& c) { return c.r > 240 && c.g > 240 && c.b > 240; }), 150);

    Vector2 ink, shadow;
    ASSERT_GT(Count(shadowArea, Dark, &ink), 150);
    ASSERT_GT(Count(shadowArea, Blue, &shadow), 40) << "the shadow shows beside the glyphs";
    EXPECT_GT(shadow.x, ink.x + 1.0f) << "shadow lies to the right";
    EXPECT_LT(shadow.y, ink.y - 1.0f) << "and below";

    ASSERT_TRUE(wrapped->GetWrappedText());
    EXPECT_EQ(wrapped->GetWrappedText()->LineCount(), 2);
    EXPECT_GT(DarkRows(wrapArea), 30) << "two lines stacked, more than one line of 22 pixels tall";
    // Centred on x 240, no line reaches past 55 pixels (plus the glyph margin) to either side.
    EXPECT_EQ(Count(Area{160, 20, 182, 150}, Dark) + Count(Area{298, 20, 320, 150}, Dark), 0);

    // Alpha 0.3 over white: the darkest ink is about 70 % white.
    EXPECT_GT(Count(fadedArea, [](const Color32& c) { return c.r < 235; }), 100);
    EXPECT_EQ(Count(fadedArea, [](const Color32& c) { return c.r < 165; }), 0);
    EXPECT_EQ(Count(fadedArea, Dark), 0);
    (void)plain;
}

// Both shader variants compile and draw their glyphs once their animation has brought them in.
TEST_F(TextLabelRender, Variants_DrawTheirGlyphs) {
    MakePixelCamera();
    TextLabel* breathing = Label("Breathe", 0, 50);
    breathing->SetFxVariant(TextLabel::ShaderVariant::AlphaScaleFX);
    TextLabel* arising = Label("Arise", 0, -50);
    arising->SetFxVariant(TextLabel::ShaderVariant::AlphaAriseScaleFX);
    harness->Step(60);
    ReadPicture();
    EXPECT_GT(Count(Area{0, 100, kWidth, kHeight}, Dark), 150);
    EXPECT_GT(Count(Area{0, 0, kWidth, 100}, Dark), 150);
    EXPECT_TRUE(breathing->Renderer()->SharedMaterial()->IsKeywordEnabled("ALPHASCALEFX"));
}

} // namespace
