// The small text widgets: the rising "+N" label, the shared fonts, the periodic replays of a
// label's skeletal animation and glare, the video marker and the sprite colour relay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation/tweens/TweenManager.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/VideoLabel.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "storage/savedata/ArtworkStateData.h"
#include "ui/FloatingText.h"
#include "ui/Fonts.h"
#include "ui/LabelAnimation.h"
#include "ui/LabelGlare.h"
#include "ui/SpriteColorChanger.h"
#include "ui/TextLabel.h"

namespace {

using Engine::Vector3;

// Steps the tweens once per frame, as the game root does.
class TweenDriver : public Engine::MonoBehaviour {
protected:
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

class TextWidgets : public ::testing::Test {
protected:
    // LabelGlare_PlaysByItsFlags also calls this by hand after dropping the harness, so each of
    // its cases starts with a new scene and its own tween driver.
    void SetUp() override {
        harness = std::make_unique<Engine::Harness>();
        Engine::GameObject::Create("Tweens")->AddComponent<TweenDriver>();
    }

    std::unique_ptr<Engine::Harness> harness;
};

TEST_F(TextWidgets, FloatingText_RisesFadesInHoldsFadesOutAndIsGone) {
    // The order matters: Reset takes the label found on the same object, so the TextLabel has to
    // be added before it runs. Reset also makes the label transparent while leaving red, green and
    // blue as set here.
    harness->RegisterTemplate("Test/FloatingText", [](Engine::GameObject& root) {
        auto* label = root.AddComponent<TextLabel>();
        label->SetFont(Fonts::PtSans_bold());
        label->SetColor(Engine::Color(1, 0.5f, 0, 1));
        auto* text = root.AddComponent<FloatingText>();
        text->Reset();
    });
    Engine::GameObject* object = Engine::GameObject::Instantiate(Engine::Template::Find("Test/FloatingText"));
    auto* text = object->GetComponent<FloatingText>();
    TextLabel* label = text->_label.Get();
    ASSERT_NE(label, nullptr) << "reset takes the object's own label";
    EXPECT_FLOAT_EQ(label->Color().a, 0.0f) << "invisible until shown";
    EXPECT_FLOAT_EQ(label->Color().r, 1.0f) << "only the opacity changes";

    Engine::GameObject* parent = Engine::GameObject::Create("Counter");
    text->Show(25, parent->GetTransform(), Vector3(10, 20, 0));
    EXPECT_EQ(label->Text(), "+25");
    EXPECT_EQ(object->GetTransform()->Parent(), parent->GetTransform());
    // The raw pointers give no sign that the object is gone, whereas this handle turns false once
    // it is destroyed. The loop asserts it before touching the label or the transform.
    Engine::Ref<Engine::GameObject> handle = object;
    // Expected opacity and local height at a time in seconds since Show. The height starts at the
    // 20 passed to Show and settles at 120. With the tolerance of 4 used below, 116 at 0.6 s
    // accepts 112 to 120.
    struct Moment {
        float at;
        float alpha;
        float y;
    };
    // Eased exponential-out: nearly there well before the end of each step.
    const Moment moments[] = {
        {0.6f, 1.0f, 116.0f}, {1.2f, 1.0f, 120.0f}, {2.2f, 1.0f, 120.0f}, {2.7f, 0.0f, 120.0f},
    };
    const float dt = 1.0f / 60.0f;
    float elapsed = 0.0f;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // The half frame keeps rounding in the running sum from adding or losing a step. For 0.6
        // s, after 35 frames 0.583 + 0.008 is still below 0.6, so frame 36 runs; after it 0.6 +
        // 0.008 is above and the loop stops.
        while (elapsed + dt / 2 < m.at) {
            harness->Step(1, dt);
            elapsed += dt;
        }
        ASSERT_TRUE(handle);
        EXPECT_NEAR(label->Color().a, m.alpha, 0.02f);
        EXPECT_NEAR(object->GetTransform()->LocalPosition().y, m.y, 4.0f);
        EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 10.0f);
    }
    // Twelve more frames move the clock from 2.7 s to 2.9 s, past the end of the label's life.
    harness->Step(12, dt);
    EXPECT_FALSE(handle) << "gone after about 2.8 s";
}

TEST_F(TextWidgets, Fonts_AreLoadedOnceAndAgainWhenDestroyed) {
    Engine::Font* regular = Fonts::PtSans_reg();
    Engine::Font* bold = Fonts::PtSans_bold();
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(Fonts::PtSans_reg(), regular);
    EXPECT_EQ(regular, Engine::Font::Load("Fonts/PT_Sans-Regular"));
    // Destroying the font behind the accessor's back must not leave it handing out a dead object.
    // The new font is checked with IsValid and not by comparing pointers, since a new object may
    // land at the old address.
    Engine::Object::DestroyImmediate(regular);
    Engine::Font* again = Fonts::PtSans_reg();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsValid());
}

TEST_F(TextWidgets, LabelAnimation_ReplaysTheAnimationEveryPeriod) {
    Engine::GameObject* object = Engine::GameObject::Create("AnimatedLabel");
    auto* skeleton = object->AddComponent<Engine::SkeletonAnimation>();
    // The runtime takes ownership of the clip; the skeleton and this test work with the plain
    // pointer.
    auto* clip = harness->GetRuntime().Adopt(std::make_unique<Engine::AnimationClip>("animation"));
    clip->SetCurve("", Engine::AnimatedProperty::LocalScaleX, Engine::AnimationCurve::Linear(0, 1, 1, 2));
    skeleton->AddAnimation("animation", clip);
    auto* replay = object->AddComponent<LabelAnimation>();
    replay->animation = skeleton;
    replay->period = 2.0f;
    // Frames of 1/4 s: the time counted before the tenth frame's check is 2.25 s, more than
    // the period, so that frame sets the animation, and so does every ninth frame after it.
    int sets = 0;
    int firstSet = -1;
    Engine::TrackEntry* last = nullptr;
    // Replays fall on frames 10, 19 and 28, so 28 frames are just enough to see the third.
    for (int frame = 1; frame <= 28; ++frame) {
        harness->Step(1, 0.25f);
        Engine::TrackEntry* current = skeleton->AnimationState()->GetCurrent(0);
        // A replay is recognised by a different track entry on track 0. Until the first one the
        // current entry is null, which equals the initial value of last, so those frames count
        // nothing.
        if (current != last) {
            ++sets;
            if (firstSet < 0) firstSet = frame;
            last = current;
            EXPECT_FALSE(current->Loop());
            EXPECT_EQ(current->AnimationName(), "animation");
        }
    }
    EXPECT_EQ(firstSet, 10);
    EXPECT_EQ(sets, 3) << "again each time 2 s have passed since the last replay";
}

TEST_F(TextWidgets, LabelGlare_PlaysByItsFlags) {
    struct Case {
        const char* name;
        bool oneTime, onStart;
        int plays;
        // Counted from 1. A start on frame 1 shows on frame 2. A first play after the period
        // starts on frame 101, when 100 frames of 0.05 s have passed, and shows on frame 102.
        int firstPlayFrame;
        // What IsNeedPlay returns after the 12 s: a one-time glare that has played wants no more,
        // a periodic one still does.
        bool stillWanted;
    };
    // 12 s of frames of 1/20 s with a period of 5 s. A play shows as "_Shine" rising above 0
    // on the frame after it starts.
    const Case cases[] = {
        {"periodic", false, false, 2, 102, true},
        {"once, after the period", true, false, 1, 102, false},
        {"once, on the first frame", true, true, 1, 2, false},
        {"on the first frame, then every period", false, true, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old harness is destroyed before SetUp builds the next. Assigning the new one
        // directly would construct it while the old one was still alive.
        harness.reset();
        SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("GlaredLabel");
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        auto* glare = object->AddComponent<LabelGlare>();
        glare->isOneTime = c.oneTime;
        glare->isPlayOnStart = c.onStart;
        Engine::Material* material = glare->Material();
        ASSERT_NE(material, nullptr);
        int plays = 0;
        int first = -1;
        bool shining = false;
        for (int frame = 1; frame <= 240; ++frame) {
            harness->Step(1, 0.05f);
            const bool now = material->GetFloat("_Shine") > 0.0f;
            // A shine stays above 0 for more than one frame, so only the change from dark to
            // shining counts as a play.
            if (now && !shining) {
                ++plays;
                if (first < 0) first = frame;
            }
            shining = now;
        }
        EXPECT_EQ(plays, c.plays);
        EXPECT_EQ(first, c.firstPlayFrame);
        EXPECT_EQ(glare->IsNeedPlay(), c.stillWanted);
    }
}

TEST_F(TextWidgets, VideoLabel_ShowsTheMarkerOnlyWhileTheArtworkIsClosed) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        ArtworkData artwork;
        auto state = std::make_shared<ArtworkStateData>();
        state->SetIsOpen(open);
        artwork.SetCachedStateData(state);
        auto* marker = Engine::GameObject::Create("VideoLabel")->AddComponent<VideoLabel>();
        // The lock is set to the opposite of what is expected at the end, so the check on Locked
        // passes only if SetCounter works it out from the artwork's state. No frame is stepped, so
        // the marker must be right as soon as SetCounter returns.
        marker->SetLocked(!open);
        marker->SetCounter(3, &artwork);
        EXPECT_EQ(marker->GetGameObject()->ActiveSelf(), !open);
        EXPECT_EQ(marker->Locked(), open);
    }
}

TEST_F(TextWidgets, SpriteColorChanger_ColoursItsSpriteEveryFrame) {
    Engine::GameObject* object = Engine::GameObject::Create("Sprite");
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    auto* changer = object->AddComponent<SpriteColorChanger>();
    changer->Sprite = sprite;
    // The second colour differs in opacity too, so the alpha has to be passed on along with the
    // other channels.
    for (const Engine::Color& colour : {Engine::Color(1, 0, 0, 1), Engine::Color(0.2f, 0.4f, 0.6f, 0.5f)}) {
        changer->Color = colour;
        harness->Step();
        EXPECT_EQ(sprite->GetColor(), colour);
    }
    sprite->SetColor(Engine::Color(0, 0, 0, 1));
    harness->Step();
    EXPECT_EQ(sprite->GetColor(), changer->Color) << "a colour set elsewhere is replaced on the next frame";
}

} // namespace
