// The announcer: its text (given, or drawn from its keys and drawn again while long for a new
// player, at most twenty times), the line-break escape, the scale-in, and one announcer at a
// time that a second Create restarts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "artworks/catalogue/AssetLink.h"
#include "common/particles/ParticleSystemHandler.h"
#include "common/particles/ParticleSystemManager.h"
#include "engine/math/Random.h"
#include "engine/scene/Template.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Game.h"
#include "progress/StatisticsManager.h"
#include "screens/Announcer.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/TextLabel.h"

namespace {

// Drives the announcer through Create and harness steps, then reads its label, its scale and the
// static text. One live announcer is shared through static state, so a test case that wants a new
// one destroys the old and steps once before the next Create. A new announcer starts in the step
// after Create, which is why keys and scale settings are assigned between the two. The stored
// number of completed artworks, written beforehand, decides whether long texts are redrawn.
class AnnouncerTest : public ::testing::Test {
protected:
    AnnouncerTest() {
        Announcer::RegisterTemplate();
        // The game root steps the tweens.
        Engine::GameObject::Create("Core")->AddComponent<Game>();
        harness.Step(2);
        parent = Engine::GameObject::CreateUI("ResultRoot");
    }

    // Writes the stored value directly, so a test can sit on either side of the limit: 9 still
    // counts as a new player, 10 no longer does.
    static void SetCompletedArtworks(int count) {
        CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, count);
    }

    // Creates an announcer with `keys` (each key is its own text here: no tables are loaded)
    // and lets it start.
    Announcer* Show(const std::optional<std::string>& text, bool ingame, const std::vector<std::string>& keys) {
        Announcer* announcer = Announcer::Create(parent->GetTransform(), text, ingame);
        if (!announcer) return nullptr;
        // Has to come before the step, in which the announcer starts and may draw from these keys.
        announcer->announcersKeys = keys;
        harness.Step();
        return announcer;
    }

    // The announcers under the parent.
    std::size_t Count() const { return parent->GetComponentsInChildren<Announcer>(true).size(); }

    Engine::Harness harness;
    Engine::GameObject* parent = nullptr;
};

TEST_F(AnnouncerTest, LongDrawnTexts_AreDrawnAgainAtMostTwentyTimesWhileThePlayerIsNew) {
    // Every key is long and names its own draw, so the text shown tells which draw stood.
    std::vector<std::string> keys;
    // Adding 1000 keeps each key at 12 characters, over the limit of 8, so no draw ends the
    // redrawing early.
    for (int i = 0; i < 500; ++i) keys.push_back("LongWord" + std::to_string(1000 + i));
    // The draws field includes the first draw: 20 redraws make 21.
    struct Case {
        const char* name;
        int completed;
        bool ingame;
        int draws;
    };
    const std::vector<Case> cases = {
        {"new player: the twentieth redraw stands", 9, false, 21},
        {"ten artworks: the first draw stands", 10, false, 1},
        {"in game: the first draw stands", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCompletedArtworks(c.completed);
        // Seeding here and again just before the step gives the announcer the same run of random
        // numbers, so the last of c.draws draws predicts its key. Show leaves no room for that
        // second seeding, so Create is called directly below.
        Engine::Random::InitState(4242);
        int index = 0;
        for (int draw = 0; draw < c.draws; ++draw) index = Engine::Random::Range(0, static_cast<int>(keys.size()));
        const std::string expected = keys[static_cast<std::size_t>(index)];

        Announcer* announcer = Announcer::Create(parent->GetTransform(), std::nullopt, c.ingame);
        ASSERT_NE(announcer, nullptr);
        announcer->announcersKeys = keys;
        Engine::Random::InitState(4242);
        harness.Step();
        EXPECT_EQ(announcer->Label()->Text(), expected);
        EXPECT_EQ(Announcer::AnnouncerText(), expected);
        Engine::Object::Destroy(announcer->GetGameObject());
        harness.Step();
    }
}

TEST_F(AnnouncerTest, GivenTexts_FollowTheRedrawRuleAndTheEscapeCountsTwoCharacters) {
    // Given texts hold the escape as two characters, a backslash and an n. Only that pair becomes
    // a line break: a backslash before another letter or at the end stays. Fantastic! has 10
    // characters, so it stands at 10 completed artworks and gives way to the key at 9.
    struct Case {
        const char* given;
        int completed;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"Ab\\ncdef", 9, "Ab\ncdef"},     // 8 characters with the escape: it stands
        {"Ab\\ncdefg", 9, "Yay"},         // 9: drawn again
        {"Well\\ndone!", 10, "Well\ndone!"},
        {"Fantastic!", 9, "Yay"},
        {"Fantastic!", 10, "Fantastic!"},
        {"a\\nb\\nc", 10, "a\nb\nc"},
        {"back\\slash", 10, "back\\slash"},
        {"end\\", 10, "end\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        SetCompletedArtworks(c.completed);
        Announcer* announcer = Show(c.given, false, {"Yay"});
        ASSERT_NE(announcer, nullptr);
        EXPECT_EQ(announcer->Label()->Text(), c.shown);
        EXPECT_EQ(Announcer::AnnouncerText(), c.shown);
        Engine::Object::Destroy(announcer->GetGameObject());
        harness.Step();
    }
}

TEST_F(AnnouncerTest, TextLength_CountsUtf16UnitsOfTheRawText) {
    // The literal is split after \x9F because the a of artig is a hex digit and would join the
    // escape. The sharp s takes two bytes but one unit, while the four-byte character in the last
    // case is a surrogate pair, hence 2.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0}, {"Toll!", 5}, {"Gro\xC3\x9F" "artig", 9}, {"a\\nb", 4}, {"\xF0\x9F\x8E\x89", 2}};
    for (const auto& [text, length] : cases) EXPECT_EQ(Announcer::TextLength(text), length) << text;
}

TEST_F(AnnouncerTest, Showing_ScalesInFromNothingToScaleTo) {
    SetCompletedArtworks(10);
    Announcer* announcer = Announcer::Create(parent->GetTransform(), "Super!", true);
    ASSERT_NE(announcer, nullptr);
    announcer->scaleTo = Engine::Vector3(2.0f, 2.0f, 1.0f);
    announcer->scaleDuration = 0.5f;
    // A straight curve makes the middle predictable: 15 frames of 1/60 s are half of 0.5 s, so x
    // should be near 1.0, and the bounds 0.6 to 1.4 allow for a few frames' shift.
    announcer->scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    harness.Step();
    EXPECT_LT(announcer->GetTransform()->LocalScale().x, 0.2f);
    harness.Step(15, 1.0f / 60.0f);
    const float half = announcer->GetTransform()->LocalScale().x;
    EXPECT_GT(half, 0.6f);
    EXPECT_LT(half, 1.4f);
    harness.Step(30, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(announcer->GetTransform()->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(announcer->GetTransform()->LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(announcer->GetTransform()->LocalScale().z, 1.0f);
    EXPECT_EQ(announcer->GetTransform()->Parent(), parent->GetTransform());
}

TEST_F(AnnouncerTest, SecondCreate_RestartsTheLiveAnnouncerWithTheNewText) {
    SetCompletedArtworks(10);
    Announcer* first = Show("Great!", true, {"Yay"});
    ASSERT_NE(first, nullptr);
    harness.Step(30);
    // The word must have grown first, or the zero scale checked below would prove no restart.
    ASSERT_GT(first->GetTransform()->LocalScale().x, 0.5f);

    Announcer* second = Announcer::Create(parent->GetTransform(), "Wow!", true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Count(), 1u);
    // Checked without a step in between: on a started announcer the new text is set within Create.
    EXPECT_EQ(first->Label()->Text(), "Wow!");
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalScale().x, 0.0f) << "scaled in again from nothing";
    harness.Step(90);
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(first->Label()->Text(), "Wow!");
}

TEST_F(AnnouncerTest, TwoCreatesInOneFrame_MakeOneAnnouncerWithTheSecondText) {
    SetCompletedArtworks(10);
    Announcer* first = Announcer::Create(parent->GetTransform(), "Great!", true);
    // No step has run, so the first announcer has not started yet; this call still finds it and
    // replaces its text.
    Announcer* second = Announcer::Create(parent->GetTransform(), "Super!", true);
    EXPECT_EQ(first, second);
    harness.Step(90);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(first->Label()->Text(), "Super!");
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(AnnouncerTest, DisablingDropsTheText_AndAGoneAnnouncerIsMadeAnew) {
    SetCompletedArtworks(10);
    Announcer* announcer = Show("Great!", true, {"Yay"});
    ASSERT_NE(announcer, nullptr);
    announcer->GetGameObject()->SetActive(false);
    EXPECT_EQ(Announcer::AnnouncerText(), std::nullopt);
    announcer->GetGameObject()->SetActive(true);
    // With no text given and Yay as the only key, the label shows that Great! was not kept.
    Announcer::Create(parent->GetTransform(), std::nullopt, true);
    EXPECT_EQ(announcer->Label()->Text(), "Yay") << "a random key's text";

    // The announcer goes with its parent, so Current has to give null and not an object already
    // destroyed.
    Engine::Object::Destroy(parent);
    harness.Step();
    EXPECT_EQ(Announcer::Current(), nullptr);
    parent = Engine::GameObject::CreateUI("NextRoot");
    Announcer* next = Show("Again!", true, {"Yay"});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(next->Label()->Text(), "Again!");
}

TEST_F(AnnouncerTest, Effect_PlaysAtTheOriginOfTheAnnouncersParentOnEachShowing) {
    harness.RegisterTemplate("FX/FX_ResultScreen_announcer",
                             [](Engine::GameObject& root) { root.AddComponent<ParticleSystemHandler>(); });
    harness.RegisterTemplate("Managers/Effects", [](Engine::GameObject& root) {
        // The link's path, without the resources folder and the extension, is the template name
        // registered above.
        root.AddComponent<ParticleSystemManager>()->systemHandlersAssetsLink.push_back(
            std::make_unique<AssetLink>("Assets/Resources/FX/FX_ResultScreen_announcer.prefab"));
    });
    Engine::GameObject::Instantiate(Engine::Template::Find("Managers/Effects"));
    SetCompletedArtworks(10);
    Announcer* announcer = Show("Great!", true, {"Yay"});
    ASSERT_NE(announcer, nullptr);
    // Searches anew on each call and keeps only direct children of the parent, which proves where
    // the effect was hung.
    const auto effects = [this] {
        std::vector<ParticleSystemHandler*> underParent;
        for (ParticleSystemHandler* handler : Engine::GameObject::FindObjectsOfType<ParticleSystemHandler>())
            if (handler->GetTransform()->Parent() == parent->GetTransform()) underParent.push_back(handler);
        return underParent;
    };
    ASSERT_EQ(effects().size(), 1u);
    const Engine::Vector3 at = effects()[0]->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    Announcer::Create(parent->GetTransform(), "Again!", true);
    EXPECT_EQ(effects().size(), 2u) << "a restart plays the burst again";
}

} // namespace
