// The text label component over the game's fonts: which changes mark what and how often the
// view update works, the shared, private and variant materials, rect binding (FitIn,
// DriveSize, DownScale), font atlas rebuilds and its life cycle.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/TextLabel.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Runs real labels through harness frames and reads back what they leave behind: rebuild and
// material counters, pending flags, materials, meshes and rects. A test makes a label with
// MakeLabel, changes it through setters that only mark flags, and then calls harness.Step, in
// which the label turns those flags into layout and material work. Checks on flags therefore come
// before the step, and checks on materials come after it. Some paths skip the frame and are
// checked without a step: a resized rect in FitIn mode, a font's atlas rebuild and a size query.
// Labels of one test share the harness and the materials registered per font, which is how the
// tests see one label's change reach another, or fail to.
class TextLabelTest : public ::testing::Test {
protected:
    // A null font means Regular, so a label without any font has to be created by hand. No frame
    // runs here, so the returned label still has its first rebuild ahead of it. Pass ui = true for
    // tests that use RectOf, because a plain object carries no RectTransform.
    TextLabel* MakeLabel(const std::string& text, Engine::Font* font = nullptr, bool ui = false) {
        Engine::GameObject* object = ui ? Engine::GameObject::CreateUI("label") : Engine::GameObject::Create("label");
        auto* label = object->AddComponent<TextLabel>();
        label->SetFont(font ? font : Regular());
        label->SetText(text);
        return label;
    }
    static Engine::Font* Regular() { return Engine::Font::Load("Fonts/PT_Sans-Regular"); }
    static Engine::Font* Bold() { return Engine::Font::Load("Fonts/PT_Sans-Bold"); }
    static Engine::Material* MaterialOf(TextLabel* label) { return label->Renderer()->SharedMaterial(); }
    // The cast is unchecked, so it is valid only for labels made with ui = true.
    static Engine::RectTransform* RectOf(TextLabel* label) {
        return static_cast<Engine::RectTransform*>(label->GetGameObject()->GetTransform());
    }

    Engine::Harness harness;
};

TEST_F(TextLabelTest, SteadyFrames_DoNoLayoutAndNoMaterialWork) {
    TextLabel* label = MakeLabel("Hello, world");
    harness.Step();
    ASSERT_EQ(label->RebuildCount(), 1);
    // The number of material updates in the first frame is not fixed by this test; it is only
    // remembered so that the later frames can be shown to add none.
    const int materials = label->MaterialUpdateCount();
    const Engine::Mesh* mesh = label->LabelMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(label->GetComponent<Engine::MeshFilter>()->SharedMesh(), mesh);
    // The text has 12 characters, counting the comma and the space, and with no effect there is
    // one copy of each: 48 vertices.
    EXPECT_EQ(mesh->VertexCount(), 4 * 12) << "one quad slot per character, the space's left empty";

    harness.Step(30);
    // These repeat the text from MakeLabel and the label's defaults of size 24 and opaque black. A
    // setter that marked its flag without comparing values first would leave the label dirty here.
    label->SetText("Hello, world");
    label->SetFontSize(24);
    label->SetColor(Color(0, 0, 0, 1));
    EXPECT_FALSE(label->Dirty()) << "same values mark nothing";
    harness.Step(5);
    EXPECT_EQ(label->RebuildCount(), 1);
    EXPECT_EQ(label->MaterialUpdateCount(), materials);
}

TEST_F(TextLabelTest, Setters_MarkOnlyWhatTheyChange) {
    using Flags = TextLabel::DirtyFlags;
    struct Case {
        const char* what;
        void (*change)(TextLabel*);
        Flags flags;
        // The effect has to be in place one frame early, otherwise the Mesh flag from SetEffect
        // itself would still be pending and mix with the flags of the change under test.
        TextLabel::TextEffect effect = TextLabel::TextEffect::None;  // set a frame before
    };
    // Colour is split in two: red, green and blue are stored in the mesh's vertices, while alpha
    // is a material value, so a fade costs no layout. A new font touches both and marks All.
    // Outline and shadow values mark Mesh only while the current effect draws them; otherwise they
    // are stored for later and mark nothing.
    const Case cases[] = {
        {"text", [](TextLabel* l) { l->SetText("other"); }, Flags::Mesh},
        {"size", [](TextLabel* l) { l->SetFontSize(30); }, Flags::Mesh},
        {"font", [](TextLabel* l) { l->SetFont(Engine::Font::Load("Fonts/PT_Sans-Bold")); }, Flags::All},
        {"alpha only", [](TextLabel* l) { l->SetColor(Color(0, 0, 0, 0.5f)); }, Flags::Material},
        {"red only", [](TextLabel* l) { l->SetColor(Color(1, 0, 0, 1)); }, Flags::Mesh},
        {"alignment", [](TextLabel* l) { l->SetHorizontal(TextLabel::HorizontalAlignment::Left); }, Flags::Mesh},
        {"spacing", [](TextLabel* l) { l->SetSpacingY(3); }, Flags::Mesh},
        {"break digits", [](TextLabel* l) { l->SetBreakDigits(false); }, Flags::Mesh},
        {"effect", [](TextLabel* l) { l->SetEffect(TextLabel::TextEffect::Shadow); }, Flags::Mesh},
        {"outline without outline", [](TextLabel* l) { l->SetOutlineSize(2); l->SetOutlineColor(Color(0, 1, 0, 1)); }, Flags::None},
        {"shadow without shadow", [](TextLabel* l) { l->SetShadowOffset(Vector2(1, 1)); l->SetShadowColor(Color(1, 1, 1, 1)); }, Flags::None},
        {"outline with outline", [](TextLabel* l) { l->SetOutlineSize(2); }, Flags::Mesh, TextLabel::TextEffect::Outline},
        {"outline colour with both", [](TextLabel* l) { l->SetOutlineColor(Color(0, 0, 1, 1)); }, Flags::Mesh,
         TextLabel::TextEffect::OutlineAndShadow},
        {"outline while only shadowed", [](TextLabel* l) { l->SetOutlineSize(2); }, Flags::None, TextLabel::TextEffect::Shadow},
        {"shadow with shadow", [](TextLabel* l) { l->SetShadowOffset(Vector2(1, 1)); }, Flags::Mesh, TextLabel::TextEffect::Shadow},
        {"negative width reads 0, unchanged", [](TextLabel* l) { l->SetMaxWidth(-5); }, Flags::None},
        {"sorting order", [](TextLabel* l) { l->SetSortingOrder(7); }, Flags::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLabel* label = MakeLabel("1 000 words");
        label->SetEffect(c.effect);
        harness.Step();
        const int rebuilds = label->RebuildCount();
        c.change(label);
        // The comparison is exact, so marking too much fails just as marking too little does. It
        // must come before the step, which clears the flags.
        EXPECT_EQ(label->PendingFlags(), c.flags);
        harness.Step();
        EXPECT_FALSE(label->Dirty());
        // All includes Mesh, so the font case expects one rebuild as well, while the alpha case
        // expects 0.
        EXPECT_EQ(label->RebuildCount() - rebuilds, (c.flags & Flags::Mesh) ? 1 : 0);
    }
    // The table sees only flags, so the stored results of the two None cases are checked here: -5
    // becomes 0, and the sorting order reaches the renderer without a frame.
    TextLabel* label = MakeLabel("x");
    label->SetMaxWidth(-5);
    EXPECT_EQ(label->MaxWidth(), 0);
    label->SetSortingOrder(7);
    EXPECT_EQ(label->Renderer()->SortingOrder(), 7);
}

TEST_F(TextLabelTest, Materials_SharedPerFontPrivateWhileFadedDestroyedOnReturn) {
    TextLabel* a = MakeLabel("a");
    TextLabel* b = MakeLabel("b");
    TextLabel* bold = MakeLabel("c", Bold());
    harness.Step();
    // This pointer serves as the identity of the font's registered material in the rest of the
    // test; the later steps compare against it.
    Engine::Material* shared = MaterialOf(a);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(MaterialOf(b), shared) << "opaque labels of one font share one material";
    EXPECT_TRUE(TextLabel::ContainMaterial(shared));
    EXPECT_EQ(shared->Shader()->Name(), TextLabel::SHADER);
    EXPECT_EQ(shared->MainTexture(), static_cast<Engine::Object*>(Regular()->Texture()));
    EXPECT_NE(MaterialOf(bold), shared);
    EXPECT_TRUE(TextLabel::ContainMaterial(MaterialOf(bold)));
    EXPECT_EQ(TextLabel::FindMaterial(Bold()), MaterialOf(bold));

    // Fading one label gives it one private material, whatever the number of steps.
    a->SetColor(Color(0, 0, 0, 0.9f));
    harness.Step();
    // A Ref tests false once its object is destroyed, which the last check relies on. A raw
    // pointer could not show that.
    Engine::Ref<Engine::Material> faded = MaterialOf(a);
    EXPECT_NE(faded.Get(), shared);
    EXPECT_FALSE(TextLabel::ContainMaterial(faded));
    // The same pointer after each step proves that the private material is updated in place rather
    // than created again for every alpha.
    for (float alpha : {0.8f, 0.7f, 0.5f}) {
        a->SetColor(Color(0, 0, 0, alpha));
        harness.Step();
        EXPECT_EQ(MaterialOf(a), faded.Get());
    }
    EXPECT_FLOAT_EQ(faded->GetFloat("_AlphaColor"), 0.5f);
    EXPECT_EQ(MaterialOf(b), shared) << "the other label is untouched";
    EXPECT_FLOAT_EQ(shared->GetFloat("_AlphaColor"), 1.0f);
    EXPECT_EQ(a->RebuildCount(), 1) << "fading never rebuilds the mesh";

    // Back to exactly 1: the shared material again, the private one destroyed.
    a->SetColor(Color(0, 0, 0, 1));
    harness.Step();
    EXPECT_EQ(MaterialOf(a), shared);
    EXPECT_FALSE(faded) << "the private material is destroyed";
}

TEST_F(TextLabelTest, Materials_AnAlphaOutsideZeroToOneNeverReachesTheSharedMaterial) {
    TextLabel* a = MakeLabel("a");
    TextLabel* b = MakeLabel("b");
    harness.Step();
    Engine::Material* shared = MaterialOf(b);
    ASSERT_EQ(MaterialOf(a), shared);
    // The list has values above 1, below 0 and NaN. NaN fails every ordered comparison, so a clamp
    // built from plain comparisons can let it through.
    for (float alpha : {1.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -0.5f}) {
        SCOPED_TRACE(alpha);
        a->SetColor(Color(0, 0, 0, alpha));
        harness.Step();
        EXPECT_FLOAT_EQ(shared->GetFloat("_AlphaColor"), 1.0f) << "the other label of the font keeps its alpha";
        EXPECT_EQ(MaterialOf(b), shared);
        const float written = MaterialOf(a)->GetFloat("_AlphaColor");
        // Label a may be on the shared or on a private material here; either way the value must
        // lie in 0 to 1. NaN makes both comparisons false, so it fails this check too.
        EXPECT_TRUE(written >= 0.0f && written <= 1.0f) << written;
    }
}

TEST_F(TextLabelTest, Materials_FirstFadedLabelNeverRegistersAndVariantsKeepTheirOwn) {
    // The faded label comes before any opaque one in this test on purpose. If its material were
    // registered for the font, the opaque label made next would pick it up and be drawn at alpha
    // 0.4.
    TextLabel* faint = MakeLabel("a");
    faint->SetColor(Color(0, 0, 0, 0.4f));
    harness.Step();
    Engine::Material* own = MaterialOf(faint);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(TextLabel::ContainMaterial(own));
    TextLabel* opaque = MakeLabel("b");
    harness.Step();
    EXPECT_NE(MaterialOf(opaque), own);
    EXPECT_TRUE(TextLabel::ContainMaterial(MaterialOf(opaque)));
    EXPECT_FLOAT_EQ(MaterialOf(opaque)->GetFloat("_AlphaColor"), 1.0f);

    const std::vector<std::pair<TextLabel::ShaderVariant, std::string>> variants = {
        {TextLabel::ShaderVariant::AlphaScaleFX, "ALPHASCALEFX"},
        {TextLabel::ShaderVariant::AlphaAriseScaleFX, "ALPHAARISESCALEFX"},
        {TextLabel::ShaderVariant::AlphaWaveFX, "ALPHAWAVEFX"},
    };
    for (const auto& [variant, keyword] : variants) {
        SCOPED_TRACE(keyword);
        TextLabel* fx = MakeLabel("fx");
        fx->SetFxVariant(variant);
        harness.Step();
        Engine::Ref<Engine::Material> material = MaterialOf(fx);
        ASSERT_TRUE(material);
        EXPECT_TRUE(material->IsKeywordEnabled(keyword));
        EXPECT_FALSE(TextLabel::ContainMaterial(material));
        // The return to 1.0 is the important step: a plain label would go back to the shared
        // material there, but a variant label must keep its own, since the shared one lacks the
        // keyword.
        for (float alpha : {1.0f, 0.5f, 1.0f}) {
            fx->SetColor(Color(0, 0, 0, alpha));
            harness.Step();
            EXPECT_EQ(MaterialOf(fx), material.Get());
            EXPECT_FLOAT_EQ(material->GetFloat("_AlphaColor"), alpha);
        }
        Engine::Object::Destroy(fx->GetGameObject());
        harness.Step();
        EXPECT_FALSE(material) << "destroying the label destroys its variant material";
    }
}

// A label moved to another font must not keep drawing with the old font's atlas, and a
// variant label that started before it had a font still gets its variant material.
TEST_F(TextLabelTest, Materials_FollowAFontChange) {
    // MakeLabel always sets a font, so this label is built by hand. Its first frame passes without
    // a font and leaves the renderer with no material; the variant chosen earlier must survive
    // until the font arrives.
    auto* late = Engine::GameObject::Create("late")->AddComponent<TextLabel>();
    late->SetFxVariant(TextLabel::ShaderVariant::AlphaScaleFX);
    late->SetText("late");
    harness.Step();
    EXPECT_EQ(MaterialOf(late), nullptr);
    late->SetFont(Regular());
    harness.Step();
    ASSERT_NE(MaterialOf(late), nullptr);
    EXPECT_TRUE(MaterialOf(late)->IsKeywordEnabled("ALPHASCALEFX"));

    TextLabel* label = MakeLabel("a");
    harness.Step();
    label->SetFont(Bold());
    harness.Step();
    EXPECT_EQ(MaterialOf(label)->MainTexture(), static_cast<Engine::Object*>(Bold()->Texture()));
    // At alpha 0.5 the label holds a private material bound to Bold's atlas. The font change below
    // must replace that one too, not only a shared material.
    label->SetColor(Color(0, 0, 0, 0.5f));
    harness.Step();
    Engine::Ref<Engine::Material> faded = MaterialOf(label);
    label->SetFont(Regular());
    harness.Step();
    EXPECT_EQ(MaterialOf(label)->MainTexture(), static_cast<Engine::Object*>(Regular()->Texture()));
    EXPECT_FALSE(faded) << "the old private material goes";
}

TEST_F(TextLabelTest, DownScale_ShrinksLongTextsToTheWidth) {
    struct Case {
        const char* text;
        int width;
        float scale;
    };
    // The scale is the rect's width divided by character count times font size, held between 0.1
    // and 1. "abc" in 120 gives 120 / 72, about 1.67, so 1; ten characters in 12 give 12 / 240 =
    // 0.05, so 0.1.
    const Case cases[] = {
        {"0123456789", 120, 0.5f},    // 120 / (10 x 24)
        {"abc", 120, 1.0f},           // clamped to 1
        {"0123456789", 12, 0.1f},     // clamped to 0.1
        {"", 120, 1.0f},              // nothing to shrink
        {"", 0, 1.0f},                // 0 / 0: scale 1, not NaN
        {"0123456789", 0, 0.1f},      // no width at all: the smallest scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        TextLabel* label = MakeLabel(c.text, nullptr, true);
        label->SetStartYPosition(40);
        RectOf(label)->SetSizeDelta(Vector2(static_cast<float>(c.width), 50));
        label->SetRectBind(TextLabel::RectBindMode::DownScale);
        harness.Step();
        EXPECT_EQ(label->MaxWidth(), c.width);
        const Vector3 scale = RectOf(label)->LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        EXPECT_FLOAT_EQ(scale.y, c.scale);
        EXPECT_FLOAT_EQ(scale.z, c.scale);
        // The start position shrinks along with the label: at scale 0.5 the y of 40 becomes 20, at
        // 0.1 it becomes 4.
        EXPECT_FLOAT_EQ(RectOf(label)->LocalPosition().y, c.scale * 40);
        Engine::Object::Destroy(label->GetGameObject());
    }
}

TEST_F(TextLabelTest, FitIn_WrapsInsideTheRectAndFollowsItsSize) {
    TextLabel* label = MakeLabel("one two three four five six", nullptr, true);
    // The fractional width shows the rounding: 80.7 is cut down to 80, never rounded up to a width
    // the rect does not have. Both limits are read before any frame, so binding itself sets them.
    RectOf(label)->SetSizeDelta(Vector2(80.7f, 300));
    label->SetRectBind(TextLabel::RectBindMode::FitIn);
    EXPECT_EQ(label->MaxWidth(), 80);
    EXPECT_EQ(label->MaxHeight(), 300);
    harness.Step();
    const auto wrapped = label->GetWrappedText();
    ASSERT_TRUE(wrapped);
    EXPECT_GT(wrapped->LineCount(), 2);
    // The half pixel above 80 is tolerance for the measured line widths.
    for (float width : wrapped->Length()) EXPECT_LE(width, 80.5f);

    const int rebuilds = label->RebuildCount();
    // No step follows, so the rebuild counted below must have run inside this call.
    RectOf(label)->SetSizeDelta(Vector2(1000, 300));
    EXPECT_EQ(label->MaxWidth(), 1000);
    EXPECT_EQ(label->RebuildCount(), rebuilds + 1) << "a new rect size lays the text out at once";
    EXPECT_EQ(label->GetWrappedText()->LineCount(), 1);
}

TEST_F(TextLabelTest, DriveSize_SetsTheRectToTheTextAndReleasesItOnNone) {
    TextLabel* label = MakeLabel("Drive me", nullptr, true);
    // DriveSize drops this limit, as 0 means unbounded. The text must not wrap at 50 when the rect
    // is meant to follow it, and the measured width above 50 below confirms that.
    label->SetMaxWidth(50);
    label->SetRectBind(TextLabel::RectBindMode::DriveSize);
    EXPECT_EQ(label->MaxWidth(), 0);
    Engine::RectTransform* rect = RectOf(label);
    EXPECT_EQ(rect->DrivenProperties(), Engine::DrivenTransformProperties::SizeDelta);
    EXPECT_EQ(rect->DrivenBy(), label);
    EXPECT_TRUE(Engine::LayoutRebuilder::IsMarkedForRebuild(rect));
    harness.Step();
    const Vector2 size = label->Size();
    EXPECT_GT(size.x, 50.0f);
    EXPECT_EQ(rect->SizeDelta(), size);

    label->SetText("Drive me further");
    harness.Step();
    EXPECT_GT(rect->SizeDelta().x, size.x);

    // Releasing the rect does not bring back the earlier maximum width of 50; both limits stay at
    // 0.
    label->SetRectBind(TextLabel::RectBindMode::None);
    EXPECT_EQ(rect->DrivenProperties(), Engine::DrivenTransformProperties::None);
    EXPECT_EQ(label->MaxWidth(), 0);
    EXPECT_EQ(label->MaxHeight(), 0);
}

TEST_F(TextLabelTest, RectBind_WithoutRectTransformLogsAndKeepsTheMode) {
    // A label on a plain object has an ordinary transform. The refused bind must leave the mode at
    // None, or later code would treat that transform as a rect.
    TextLabel* label = MakeLabel("plain");
    Engine::LogCapture log;
    label->SetRectBind(TextLabel::RectBindMode::FitIn);
    EXPECT_EQ(label->RectBind(), TextLabel::RectBindMode::None);
    EXPECT_TRUE(log.Contains("Text Label: Rect Transform not found! Add one to use autosize feature!"));
}

TEST_F(TextLabelTest, FontRebuild_RelaysOnlyLabelsOfThatFont) {
    TextLabel* regular = MakeLabel("regular");
    TextLabel* bold = MakeLabel("bold", Bold());
    harness.Step();
    // The event is raised by hand with no step after it, so the count of 2 can only come from the
    // label's own handler, which must also ignore fonts other than its own.
    Engine::Font::TextureRebuilt().Invoke(Bold());
    EXPECT_EQ(regular->RebuildCount(), 1);
    EXPECT_EQ(bold->RebuildCount(), 2) << "rebuilt at once, glyph corners moved";

    // A real rebuild: enough new glyphs to grow the atlas.
    std::string many;
    // The range covers 64 Cyrillic letters, 0x410 to 0x44F. At size 90 they are all new glyphs for
    // Regular, the font MakeLabel picks by default.
    for (char32_t c = 0x410; c < 0x450; ++c) Engine::Utf8::Append(many, c);
    TextLabel* big = MakeLabel(many);
    big->SetFontSize(90);
    harness.Step();
    // The atlas may grow more than once while the letters are added, so only a lower bound holds
    // for Regular. Bold was not touched and stays exactly at 2.
    EXPECT_GE(regular->RebuildCount(), 2);
    EXPECT_EQ(bold->RebuildCount(), 2);
}

TEST_F(TextLabelTest, Size_BeforeTheFirstRebuildAndForEmptyText) {
    TextLabel* label = MakeLabel("Some text");
    const Vector2 size = label->Size();
    EXPECT_GT(size.x, 50.0f);
    EXPECT_GT(size.y, 10.0f);
    EXPECT_EQ(label->RebuildCount(), 0) << "measured without a rebuild";

    TextLabel* empty = MakeLabel("");
    EXPECT_EQ(empty->Size(), Vector2(0, 0));
    int raised = 0;
    // Subscribed before the first step so that the first rebuild is counted. The handler refers to
    // local variables, so no frame may run after this test body ends.
    empty->OnRebuilded() += Engine::Event<TextLabel*>::DelegateType::Keyed(&raised, [&](TextLabel* sender) {
        EXPECT_EQ(sender, empty);
        ++raised;
    });
    harness.Step();
    EXPECT_EQ(raised, 1) << "an empty text still raises the rebuild";
    // An empty text still gets a mesh object, just one without vertices, so the pointer can be
    // used here.
    EXPECT_EQ(empty->LabelMesh()->VertexCount(), 0);
    EXPECT_FALSE(TextLabel::ContainMaterial(nullptr));
}

TEST_F(TextLabelTest, NoFont_DrawsNothingUntilOneIsSet) {
    auto* label = Engine::GameObject::Create("label")->AddComponent<TextLabel>();
    label->SetText("late");
    // Frames without a font must keep the pending flags. Were they cleared, setting the text would
    // be lost work and nothing could be relied on to lay it out later.
    harness.Step(3);
    EXPECT_EQ(label->RebuildCount(), 0);
    EXPECT_TRUE(label->Dirty());
    label->SetFont(Regular());
    harness.Step();
    EXPECT_EQ(label->RebuildCount(), 1);
    EXPECT_NE(label->Renderer()->SharedMaterial(), nullptr);
}

TEST_F(TextLabelTest, TweenTarget_DimensionsWarnAndStoppingNothingIsHarmless) {
    TextLabel* label = MakeLabel("tween");
    Engine::LogCapture log;
    EXPECT_EQ(label->Dimensions(), Vector2(0, 0));
    label->SetDimensions(Vector2(5, 5));
    // One warning comes from the getter and one from the setter; the getter still returns a zero
    // size.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains("Dimensions is not supported by unspecified TweenTarget component on game object label"));
    label->StopAllTweens();
    label->SetVisible(false);
    EXPECT_FALSE(label->Visible());
}

} // namespace
