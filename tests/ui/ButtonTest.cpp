// The touch button: its collider, press, release and tap through the gestures, the press
// sound, requirement and touch lock, the hyperlink button's links, the event forwarder and
// the collider fitted to a rect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/LogCapture.h"
#include "ui/BoxCollider2dScaler.h"
#include "ui/Button.h"
#include "ui/ButtonHandler.h"
#include "ui/LinkSettings.h"

namespace {

using namespace Engine;
using ButtonTesting::ButtonFixture;
using Events = std::vector<std::string>;

// Checks what a button raises, plays and locks when it is touched or pressed from code, along with
// its link, forwarding and collider helpers. Record subscribes to a button and appends event names
// to one shared list, so a test compares both which events came and their order. Touches are
// queued at world points and take effect when the harness steps, while direct calls such as Press
// act at once. Record must run before the action, and the list is cleared wherever a new phase
// should start empty.
class ButtonTest : public ButtonFixture {
protected:
    // Records the button's four events by name.
    void Record(::Button* button) {
        // The leading :: picks the Button of the global namespace, whatever the using directive
        // for Engine brings in. Handlers add up, so recording the same button twice would list
        // each event twice.
        button->OnPressEffect.Add([this](::Button*, const EventArgs&) { events.push_back("pressEffect"); });
        button->OnReleaseEffect.Add([this](::Button*, const EventArgs&) { events.push_back("releaseEffect"); });
        button->OnPressed.Add([this](::Button*, const EventArgs&) { events.push_back("pressed"); });
        button->OnRequirementFail.Add([this](::Button*, const EventArgs&) { events.push_back("requirementFail"); });
    }

    Events events;
};

TEST_F(ButtonTest, Button_AddsATouchSizedTriggerButNeverResizesAGivenCollider) {
    struct Case {
        const char* what;
        enum { None, Own, Assigned, Drawn } collider;
        Vector2 size;
        bool trigger;
    };
    const Case cases[] = {
        {"no collider: a trigger box of the minimum touch area", Case::None, {90, 90}, true},
        {"a drawn object wider than the minimum keeps its width", Case::Drawn, {200, 90}, true},
        {"a collider on the object keeps its size", Case::Own, {10, 20}, false},
        {"an assigned collider on another object keeps its size", Case::Assigned, {10, 20}, false},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create(c.what);
        GameObject* other = GameObject::Create("Other");
        BoxCollider2D* given = nullptr;
        if (c.collider == Case::Own || c.collider == Case::Assigned) {
            given = (c.collider == Case::Own ? object : other)->AddComponent<BoxCollider2D>();
            given->SetSize(Vector2(10, 20));
        }
        if (c.collider == Case::Drawn) {
            Mesh* mesh = Mesh::Create();
            // The mesh spans 200 by 10 units. Its width exceeds the 90 unit minimum and is kept,
            // while its height is raised from 10 to 90, which gives the expected 200 by 90.
            mesh->SetVertices(std::vector<Vector3>{Vector3(-100, -5, 0), Vector3(100, -5, 0), Vector3(-100, 5, 0),
                                                   Vector3(100, 5, 0)});
            mesh->SetTriangles(std::vector<int>{0, 2, 1, 2, 3, 1});
            object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
            object->AddComponent<MeshRenderer>();
        }
        // An assigned collider must be set before the wake-up, as the scene does it.
        object->SetActive(false);
        auto* button = object->AddComponent<::Button>();
        if (c.collider == Case::Assigned) button->Collider = given;
        object->SetActive(true);

        auto* box = dynamic_cast<BoxCollider2D*>(button->Collider.Get());
        ASSERT_NE(box, nullptr) << c.what;
        if (given) {
            EXPECT_EQ(box, given) << c.what;
        }
        EXPECT_EQ(box->Size(), c.size) << c.what;
        EXPECT_EQ(box->IsTrigger(), c.trigger) << c.what;
        // Counts the boxes on the button's own object: one if it already had its own, none if the
        // assigned one sits on the other object, and one if the button had to add it. A second box
        // beside a given one would show here.
        EXPECT_EQ(object->GetComponents<BoxCollider2D>().size(), c.collider == Case::Own ? 1u : (given ? 0u : 1u))
            << c.what;
        ASSERT_NE(button->PressGesture(), nullptr);
        ASSERT_NE(button->ReleaseGesture(), nullptr);
        ASSERT_NE(button->TapGesture(), nullptr);
        // No frame is stepped in this loop, so the objects are removed immediately rather than
        // left for a later frame.
        Object::DestroyImmediate(object);
        Object::DestroyImmediate(other);
    }
}

TEST_F(ButtonTest, Button_TouchPressesReleasesAndTapsWithThePressSound) {
    Clip("Audio/SFX/ui_button");
    // The clip has to be registered before it can be loaded by path. The list belongs to Game and
    // outlives the button, so the fixture clears it on tear-down.
    Game::DefaultButtonSfxs().push_back(Resources::Load<AudioClip>("Audio/SFX/ui_button"));
    auto* button = GameObject::Create("Button")->AddComponent<::Button>();
    Record(button);

    TouchAndStep(0, TouchPhase::Began);
    EXPECT_EQ(events, (Events{"pressEffect"}));
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Audio/SFX/ui_button"}));
    TouchAndStep(0, TouchPhase::Ended);
    // The press effect came with the touch down; lifting the finger raises the release effect
    // first and the press itself after it.
    EXPECT_EQ(events, (Events{"pressEffect", "releaseEffect", "pressed"}));

    // Down and up within one frame: the input hands the end to the next frame, and the
    // button still hears all three.
    events.clear();
    Touch(1, TouchPhase::Began);
    Touch(1, TouchPhase::Ended);
    harness.Step(2);
    EXPECT_EQ(events, (Events{"pressEffect", "releaseEffect", "pressed"}));

    // A drag is no tap: press and release only.
    events.clear();
    TouchAndStep(2, TouchPhase::Began);
    // The button's box is 90 units wide and reaches 45 from its centre, so a finger moved by 40 is
    // still on it. The tap is lost because of the movement, not because the touch left the button.
    TouchAndStep(2, TouchPhase::Moved, 40, 0);
    TouchAndStep(2, TouchPhase::Ended, 40, 0);
    EXPECT_EQ(events, (Events{"pressEffect", "releaseEffect"}));

    // A touch beside the button is not heard.
    events.clear();
    Tap(3, 200, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, Button_PressSoundFollowsItsSettings) {
    Clip("Sfx/own");
    Clip("Sfx/defaultA");
    struct Case {
        const char* what;
        bool disable;
        const char* path;
        bool defaults;
        std::vector<std::string> played;
    };
    // The disable flag wins over everything, then the button's own path, then the default list. A
    // path that leads to no clip stays silent and does not fall back to the default, although one
    // is present in that case.
    const Case cases[] = {
        {"disabled", true, "Sfx/own", true, {}},
        {"its own sound", false, "Sfx/own", true, {"Sfx/own"}},
        {"a default one", false, "", true, {"Sfx/defaultA"}},
        {"no default list yet", false, "", false, {}},
        {"a path without a clip", false, "Sfx/missing", true, {}},
    };
    for (const Case& c : cases) {
        // The list is shared by all buttons, so a default left from the previous case would make
        // the case without defaults play a sound.
        Game::DefaultButtonSfxs().clear();
        if (c.defaults) Game::DefaultButtonSfxs().push_back(Resources::Load<AudioClip>("Sfx/defaultA"));
        auto* button = GameObject::Create(c.what)->AddComponent<::Button>();
        button->DisableSfx = c.disable;
        button->PressedSfx = c.path;
        const std::size_t before = Playing().size();
        button->PressEffect();
        const std::vector<std::string> now = Playing();
        // Sounds from earlier cases may still be playing, so only the names past the old count are
        // compared. If one was listed before and two are now, just the second is checked. No frame
        // runs between the two readings.
        EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(before), now.end()), c.played) << c.what;
        Object::DestroyImmediate(button->GetGameObject());
    }
}

TEST_F(ButtonTest, Button_RequirementDecidesTheEventAndTheLockComesFirst) {
    struct Case {
        const char* what;
        bool lock;
        int requirement; // -1 none, 0 fails, 1 holds
        bool check;
        const char* event;
        bool enabledAfter;
    };
    // Locking does not depend on the outcome: a failed requirement leaves the collider off just as
    // a successful press does. Skipping the check raises the press even though the requirement
    // would fail.
    const Case cases[] = {
        {"no requirement", false, -1, true, "pressed", true},
        {"requirement holds", false, 1, true, "pressed", true},
        {"requirement fails", false, 0, true, "requirementFail", true},
        {"requirement skipped", false, 0, false, "pressed", true},
        {"failed requirement locks all the same", true, 0, true, "requirementFail", false},
        {"click locks", true, 1, true, "pressed", false},
    };
    for (const Case& c : cases) {
        auto* button = GameObject::Create(c.what)->AddComponent<::Button>();
        Record(button);
        button->IsLockTouchesOnClick = c.lock;
        bool colliderOnWhenAsked = false;
        if (c.requirement >= 0) {
            // Reads the collider from inside the press, at the moment the requirement is asked.
            // Were the lock applied afterwards, the collider would still be enabled here.
            button->PressRequirement = [&, button, holds = c.requirement == 1] {
                colliderOnWhenAsked = button->Collider->Enabled();
                return holds;
            };
        }
        events.clear();
        button->Press(c.check);
        EXPECT_EQ(events, (Events{c.event})) << c.what;
        EXPECT_EQ(button->Collider->Enabled(), c.enabledAfter) << c.what;
        // The requirement is asked only when there is one and the check is on, and the collider is
        // off only for a locking button, so the order can be tested only when all three hold.
        if (c.lock && c.requirement >= 0 && c.check) {
            EXPECT_FALSE(colliderOnWhenAsked) << c.what << ": lock before asking";
        }
        // Runs for buttons that never locked too, where it must leave the collider enabled.
        button->UnlockTouches();
        EXPECT_TRUE(button->Collider->Enabled()) << c.what;
        Object::DestroyImmediate(button->GetGameObject());
    }

    // A locked button hears no touches until it is unlocked.
    auto* button = GameObject::Create("Locking")->AddComponent<::Button>();
    button->IsLockTouchesOnClick = true;
    Record(button);
    events.clear();
    Tap(0);
    Tap(1);
    // The lock comes with the press, after the release effect, so the first tap is heard whole and
    // the second adds nothing.
    EXPECT_EQ(events, (Events{"pressEffect", "releaseEffect", "pressed"}));
    button->UnlockTouches();
    Tap(2);
    // Three events from the first tap, none from the second and three from the one after the
    // unlock.
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(ButtonTest, HyperlinkButton_OpensOnlyHttpsAndMarketLinks) {
    std::vector<std::string> opened;
    // The handler is set on Application, not on the button, and refers to a local list, so the
    // fixture's tear-down replaces it with an empty one.
    Application::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    auto* button = GameObject::Create("Link")->AddComponent<HyperlinkButton>();
    EXPECT_EQ(button->URL, LinkSettings::Instance()->DefaultUrl());
    harness.Step(); // the button subscribes when it starts

    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case. An accepted scheme is not enough: a space in
    // the address or nothing after the slashes is refused as well.
    const Case cases[] = {
        {"https://velmora.games/help", true},
        {"HTTPS://velmora.games", true},
        {"market://details?id=games.velmora", true},
        {"http://velmora.games", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://velmora.games/a b", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // A fresh capture for each case keeps the count to that case: one warning for a refused
        // link, none for an opened one.
        LogCapture log;
        button->URL = c.url;
        button->Press(true);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Count(LogType::Warning), c.opens ? 0u : 1u) << c.url;
    }
}

TEST_F(ButtonTest, ButtonHandler_ForwardsPressAndEffectsButNotRequirementFail) {
    GameObject* object = GameObject::Create("Button");
    auto* button = object->AddComponent<::Button>();
    auto* handler = object->AddComponent<ButtonHandler>();
    Events heard;
    handler->OnPressed.Add([&] { heard.push_back("pressed"); });
    handler->OnPressEffect.Add([&] { heard.push_back("pressEffect"); });
    handler->OnReleaseEffect.Add([&] { heard.push_back("releaseEffect"); });
    Tap(0);
    // This press raises just the requirement failure, which the handler does not pass on, so the
    // list still holds only the three events of the tap.
    button->PressRequirement = [] { return false; };
    button->Press(true);
    EXPECT_EQ(heard, (Events{"pressEffect", "releaseEffect", "pressed"}));
}

TEST_F(ButtonTest, BoxCollider2dScaler_FitsTheRectLessItsInsets) {
    GameObject* object = GameObject::CreateUI("Fitted");
    // The cast relies on CreateUI giving the object a RectTransform; a plain object would not do
    // here.
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(Vector2(200, 100));
    auto* box = object->AddComponent<BoxCollider2D>();
    auto* scaler = object->AddComponent<BoxCollider2dScaler>();
    scaler->Reset();
    EXPECT_EQ(box->Size(), Vector2(200, 100));
    EXPECT_EQ(box->Offset(), Vector2(0, 0));

    scaler->SetLeft(20);
    scaler->SetBottom(10);
    scaler->SetTop(30);
    // Width is 200 - 20 = 180 and height 100 - 10 - 30 = 60. The centre moves by half the
    // difference of opposite insets: (20 - 0) / 2 = 10 and (10 - 30) / 2 = -10. The setters refit
    // at once, without a frame.
    EXPECT_EQ(box->Size(), Vector2(180, 60));
    EXPECT_EQ(box->Offset(), Vector2(10, -10));

    rect->SetSizeDelta(Vector2(400, 100));
    harness.Step(); // the layout pass tells the scaler of the new size
    EXPECT_EQ(box->Size(), Vector2(380, 60));

    // Insets wider than the rect are not clamped.
    scaler->SetRight(500);
    EXPECT_EQ(box->Size(), Vector2(120, 60)) << "width 400 - 520, taken as its absolute value";
    // The offset still follows the plain formula: (20 - 500) / 2 = -240.
    EXPECT_EQ(box->Offset(), Vector2(-240, -10));
}

} // namespace
