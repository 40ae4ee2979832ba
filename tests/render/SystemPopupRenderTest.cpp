// The engine's dialog and toast as drawn through GL: over the game a dimming layer, a white
// panel with its title, message and button labels, the accept label bold when asked, and
// the toast near the bottom. Set VELMORA_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/SystemPopup.h"

namespace RenderTest {
namespace {

class SystemPopupPixels : public RenderFixture {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUpDevice() override {
        auto backend = RenderBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Graphics::SetBackend(std::move(backend));
        // The game: a camera clearing to sky blue and a game canvas sorted high.
        MakeCamera(kSky);
        GameObject* canvas = GameObject::CreateUI("GameCanvas");
        canvas->AddComponent<Canvas>()->SetSortingOrder(30000);
        GameObject* bar = GameObject::CreateUI("TopBar");
        bar->GetTransform()->SetParent(canvas->GetTransform(), false);
        auto* rect = static_cast<RectTransform*>(bar->GetTransform());
        rect->SetAnchorMin(Vector2(0, 1));
        rect->SetAnchorMax(Vector2(1, 1));
        rect->SetPivot(Vector2(0.5f, 1));
        rect->SetSizeDelta(Vector2(0, 100));
        bar->AddComponent<Image>()->SetColor(Color(1, 0.5f, 0, 1));
    }

    static PopupSpec Consent(bool boldAccept) {
        PopupSpec spec;
        spec.title = "Your data, your choice";
        spec.message = "We and our partners use your data to show you ads that fit you and to measure how the game is "
                       "played. You can change your choice at any time in the settings.";
        spec.Label(PopupButton::Positive) = "ACCEPT";
        spec.Label(PopupButton::Negative) = "DECLINE";
        spec.Label(PopupButton::Neutral) = "Terms of Use";
        spec.boldAccept = boldAccept;
        return spec;
    }

    std::vector<Color32> Frame() {
        harness->Step();
        std::vector<Color32> pixels(static_cast<std::size_t>(kWidth * kHeight));
        Graphics::Backend().SetRenderTarget(nullptr);
        Graphics::Backend().ReadPixels(0, 0, kWidth, kHeight, pixels.data());
        return pixels;
    }

    static Color32 At(const std::vector<Color32>& pixels, Vector2 point) {
        return pixels[static_cast<std::size_t>(static_cast<int>(point.y) * kWidth + static_cast<int>(point.x))];
    }

    // Pixels in `rect` that are clearly not the white of the panel: the text's ink.
    static int Ink(const std::vector<Color32>& pixels, const Rect& rect) {
        int ink = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.YMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.XMax()); ++x) {
                const Color32& p = pixels[static_cast<std::size_t>(y * kWidth + x)];
                ink += (p.r < 200 || p.g < 200 || p.b < 200) ? 1 : 0;
            }
        return ink;
    }

    static void Keep(const char* name) {
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) Graphics::CaptureScreenshot(std::string(folder) + "/" + name);
    }

    const Color kSky{0.2f, 0.6f, 1.0f, 1.0f};
};

TEST_F(SystemPopupPixels, SystemPopup_DrawsDimmedGameThenPanelTextAndToastOverEverything) {
    SystemPopup::Show(Consent(true));
    SystemPopup::ShowToast("Link copied");
    const std::vector<Color32> pixels = Frame();
    Keep("system-popup.png");
    const Rect panel = *SystemPopup::PanelRect();

    EXPECT_TRUE(Near(At(pixels, {10, 400}), Color32(20, 61, 102, 255), 3)) << "the game shows through the dim";
    EXPECT_TRUE(Near(At(pixels, {10, kHeight - 20}), Color32(102, 51, 0, 255), 3)) << "over the game's highest canvas";
    EXPECT_TRUE(Near(At(pixels, {panel.x + 4, panel.YMax() - 4}), Color32(255, 255, 255, 255))) << "the panel";
    // The title's band at the top of the panel and the message below it carry text.
    EXPECT_GT(Ink(pixels, Rect(panel.x, panel.YMax() - panel.height * 0.25f, panel.width, panel.height * 0.2f)), 300);
    for (PopupButton role : {PopupButton::Positive, PopupButton::Negative, PopupButton::Neutral}) {
        const Rect button = *SystemPopup::ButtonRect(role);
        EXPECT_GT(Ink(pixels, button), 100) << "label of role " << static_cast<int>(role);
    }
    // The toast: a dark box near the bottom, its text in white.
    const Color32 toast = At(pixels, {kWidth / 2.0f, kHeight * 0.1f + 3});
    EXPECT_LT(toast.r, 60);
    EXPECT_LT(toast.b, 60);
}

TEST_F(SystemPopupPixels, SystemPopup_AcceptLabelIsBoldOnlyWhenAsked) {
    SystemPopup::Show(Consent(false));
    const std::vector<Color32> regular = Frame();
    const Rect positive = *SystemPopup::ButtonRect(PopupButton::Positive);
    const Rect negative = *SystemPopup::ButtonRect(PopupButton::Negative);
    Restart();
    SystemPopup::Show(Consent(true));
    const std::vector<Color32> bold = Frame();
    Keep("system-popup-bold.png");
    const Rect boldPositive = *SystemPopup::ButtonRect(PopupButton::Positive);

    EXPECT_GT(Ink(bold, boldPositive), Ink(regular, positive) * 11 / 10) << "bold strokes carry more ink";
    EXPECT_EQ(Ink(bold, *SystemPopup::ButtonRect(PopupButton::Negative)), Ink(regular, negative))
        << "the other labels stay regular";
}

} // namespace
} // namespace RenderTest
