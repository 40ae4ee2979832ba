// Light and night themes: every themed element follows Player::LightModeChanged, the ones
// that apply at start show the night theme from their first frame, the palette's colours,
// and the dialog shades' fades.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "animation/tweens/TweenManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "storage/StorageEngineFixture.h"
#include "ui/DialogShades.h"
#include "ui/Palette.h"
#include "ui/TextLabel.h"
#include "ui/TextLabelTheme.h"
#include "ui/ThemeSwitches.h"

namespace {

using Engine::Color;

// Thirty of these frames make half a second, enough for a shade's fade to finish; ten make a sixth
// of a second and stop inside it.
constexpr float FRAME = 1.0f / 60.0f;
// The three colours differ in each of red, green and blue, so a match tells which one an element
// took.
const Color kLight(0.2f, 0.3f, 0.4f, 1.0f);
const Color kNight(0.9f, 0.8f, 0.7f, 1.0f);
const Color kAuthored(0.5f, 0.5f, 0.5f, 1.0f);

// Steps the tweens once per frame, as the game root does.
class TweenDriver : public Engine::MonoBehaviour {
protected:
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

// Each themed element with a way to read the colour it shows.
struct Themed {
    const char* name;
    // True for elements that take the current theme on their first frame, false for those that
    // keep the authored colour until the theme next changes.
    bool atStart;
    // The base pointer is enough to disable, recolour and destroy the element without knowing its
    // type.
    UIThemeSwitchable* component = nullptr;
    // Each reader captures the object being coloured, not the theme component, so it can still be
    // called after the component has been destroyed.
    std::function<Color()> shown;
};

class ThemesTest : public StorageTesting::StorageEngineFixture {
protected:
    // Some tests here end with light mode off, so each one begins by turning it on. This happens
    // before the test makes any themed element, and a test that wants the night sets it itself.
    ThemesTest() {
        Player::Instance().SetLightMode(true);
        Engine::GameObject::Create("Tweens")->AddComponent<TweenDriver>();
    }

    // Returns the concrete type it was given, so callers can go on to set fields that the shared
    // base does not have, such as _label or _camera.
    template <class T>
    T* Colours(T* themed) {
        themed->normalColor = kLight;
        themed->nightColor = kNight;
        return themed;
    }

    // One of every colour-themed element, each on its own object with an authored colour.
    std::vector<Themed> MakeAll() {
        std::vector<Themed> all;
        {
            Engine::GameObject* go = Engine::GameObject::Create("Sprite");
            auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
            sprite->SetColor(kAuthored);
            // No target is assigned here or for the line: these two themes have to find the
            // renderer on their own object, while the others below are handed theirs.
            all.push_back({"SpriteTheme", true, Colours(go->AddComponent<SpriteTheme>()), [sprite] { return sprite->GetColor(); }});
        }
        {
            Engine::GameObject* go = Engine::GameObject::Create("Line");
            auto* line = go->AddComponent<Engine::LineRenderer>();
            line->SetStartColor(kAuthored);
            // The ends start out different, so a theme that coloured only the start would be
            // noticed. The reader below then returns -1 in every channel, which equals none of the
            // expected colours.
            line->SetEndColor(Color(0, 0, 0, 0));
            all.push_back({"LineRendererTheme", true, Colours(go->AddComponent<LineRendererTheme>()), [line] {
                               return line->StartColor() == line->EndColor() ? line->StartColor() : Color(-1, -1, -1, -1);
                           }});
        }
        {
            Engine::GameObject* go = Engine::GameObject::CreateUI("Label");
            auto* label = go->AddComponent<TextLabel>();
            label->SetColor(kAuthored);
            auto* theme = Colours(go->AddComponent<TextLabelTheme>());
            // The target is set after the component has been added but before any frame runs. The
            // tests must step only once MakeAll has returned, because a theme that applies at
            // start needs its label by then.
            theme->_label = label;
            all.push_back({"TextLabelTheme", true, theme, [label] { return label->Color(); }});
        }
        {
            Engine::GameObject* go = Engine::GameObject::Create("Renderer");
            auto* renderer = go->AddComponent<Engine::MeshRenderer>();
            Engine::Material* material = Engine::Material::Create("Unlit/VertexColor");
            material->SetColor(kAuthored);
            // The material is set as the shared one and the reader looks at that same object, so
            // the switch has to recolour the material itself and not a private copy.
            renderer->SetSharedMaterial(material);
            auto* theme = Colours(go->AddComponent<RendererColorSwitch>());
            theme->_renderer = renderer;
            all.push_back({"RendererColorSwitch", false, theme, [material] { return material->GetColor(); }});
        }
        {
            Engine::GameObject* go = Engine::GameObject::Create("Mesh");
            auto* filter = go->AddComponent<Engine::MeshFilter>();
            Engine::Mesh* mesh = Engine::Mesh::Create("m");
            mesh->SetVertices(std::vector<Engine::Vector3>(3));
            mesh->SetColors(std::vector<Color>(3, kAuthored));
            filter->SetSharedMesh(mesh);
            auto* theme = Colours(go->AddComponent<MeshColorSwitch>());
            theme->meshFilter = filter;
            // Asks the filter for its mesh on each call, so the colours are found even if the
            // switch puts another mesh in place. Comparing the first and last vertex catches a
            // switch that recolours only part of the mesh.
            all.push_back({"MeshColorSwitch", false, theme, [filter] {
                               const std::vector<Color> colors = filter->SharedMesh()->Colors();
                               return colors.front() == colors.back() ? colors.front() : Color(-1, -1, -1, -1);
                           }});
        }
        {
            Engine::GameObject* go = Engine::GameObject::Create("Camera");
            auto* camera = go->AddComponent<Engine::Camera>();
            camera->SetBackgroundColor(kAuthored);
            auto* theme = Colours(go->AddComponent<BackgroundTheme>());
            theme->_camera = camera;
            all.push_back({"BackgroundTheme", false, theme, [camera] { return camera->BackgroundColor(); }});
        }
        return all;
    }
};

TEST_F(ThemesTest, EveryElementFollowsTheThemeEvent) {
    std::vector<Themed> all = MakeAll();
    // One frame lets the at-start elements apply the light theme, while the others keep what they
    // were authored with.
    harness->Step();
    for (const Themed& t : all) EXPECT_EQ(t.shown(), t.atStart ? kLight : kAuthored) << t.name;

    // No frame is stepped between the change and the check, so the elements must be recoloured
    // inside this call.
    Player::Instance().SetLightMode(false);
    for (const Themed& t : all) EXPECT_EQ(t.shown(), kNight) << t.name;
    // Disabled elements stay subscribed.
    for (Themed& t : all) t.component->SetEnabled(false);
    Player::Instance().SetLightMode(true);
    for (const Themed& t : all) EXPECT_EQ(t.shown(), kLight) << t.name;
    // Setting the stored value raises nothing.
    for (Themed& t : all) t.component->nightColor = Color(0, 1, 0, 1);
    Player::Instance().SetLightMode(true);
    for (const Themed& t : all) EXPECT_EQ(t.shown(), kLight) << t.name;

    // Destroyed elements are unsubscribed: a later change reaches none of them.
    for (Themed& t : all) Engine::Object::Destroy(t.component);
    // Destroy takes effect as the frame is processed, so a frame has to pass before the next
    // change of theme can show that nobody listens.
    harness->Step();
    Player::Instance().SetLightMode(false);
    for (const Themed& t : all) EXPECT_EQ(t.shown(), kLight) << t.name;
}

TEST_F(ThemesTest, MadeDuringTheNightOnlyTheAtStartElementsShowItAtOnce) {
    // The night is set before the elements exist, so none of them can receive this change.
    // Whatever shows the night colour must have read the current mode itself.
    Player::Instance().SetLightMode(false);
    std::vector<Themed> all = MakeAll();
    harness->Step();
    for (const Themed& t : all) EXPECT_EQ(t.shown(), t.atStart ? kNight : kAuthored) << t.name;
}

TEST_F(ThemesTest, RendererColorSwitchRecoloursEveryUserOfTheMaterial) {
    Engine::Material* shared = Engine::Material::Create("Unlit/VertexColor");
    auto* first = Engine::GameObject::Create("a")->AddComponent<Engine::MeshRenderer>();
    auto* second = Engine::GameObject::Create("b")->AddComponent<Engine::MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    // The theme sits on the first object only. The second renderer changes colour because both
    // hold the same material.
    auto* theme = Colours(first->GetGameObject()->AddComponent<RendererColorSwitch>());
    theme->_renderer = first;
    Player::Instance().SetLightMode(false);
    EXPECT_EQ(second->SharedMaterial()->GetColor(), kNight);

    // A mesh filter without a mesh, or a mesh without colours: nothing changes.
    auto* filter = Engine::GameObject::Create("f")->AddComponent<Engine::MeshFilter>();
    auto* meshTheme = filter->GetGameObject()->AddComponent<MeshColorSwitch>();
    meshTheme->meshFilter = filter;
    // Switch is called directly, once for each kind of empty input: here the filter has no mesh,
    // and further down it has one with three vertices and no colours.
    meshTheme->Switch();
    EXPECT_EQ(filter->SharedMesh(), nullptr);
    Engine::Mesh* plain = Engine::Mesh::Create("plain");
    plain->SetVertices(std::vector<Engine::Vector3>(3));
    filter->SetSharedMesh(plain);
    meshTheme->Switch();
    EXPECT_FALSE(filter->Mesh()->HasColors());
}

TEST_F(ThemesTest, PaletteForegroundsNeverMatch) {
    for (bool light : {true, false}) {
        Player::Instance().SetLightMode(light);
        EXPECT_NE(Palette::ThemeColor(), Palette::InvertedThemeColor());
        // The theme colour is the one drawn on top of the background, so the light theme gives the
        // dark colour and the night theme the light one.
        EXPECT_EQ(Palette::ThemeColor(), light ? Palette::DarkColor : Palette::LightColor);
    }
}

TEST_F(ThemesTest, ShadesFadeOnlyOnAChangeOfState) {
    for (bool ext : {true, false}) {
        Engine::GameObject* go = Engine::GameObject::Create("Shade");
        // The object is inactive while the shade is added and its fields are filled in, so the
        // component does not wake before Shade is set. Activating it later wakes it with
        // everything in place, and waking makes the sprite transparent.
        go->SetActive(false);
        auto* sprite = Engine::GameObject::Create("Dim")->AddComponent<Engine::SpriteRenderer>();
        sprite->SetColor(Color(0, 0, 0, 0.5f));
        Cairn::DialogShade* shade = nullptr;
        Color shown;
        if (ext) {
            auto* s = go->AddComponent<DialogShadeExt>();
            s->Shade = sprite;
            s->_activeNormalColor = Color(0, 0, 0, 0.6f);
            s->_hidedNormalColor = Color(0, 0, 0, 0);
            shade = s;
            // This shade fades to its own active colour of 0.6 opacity and not to the 0.5 its
            // sprite was given.
            shown = Color(0, 0, 0, 0.6f);
        } else {
            auto* s = go->AddComponent<SolidColorShade>();
            s->Shade = sprite;
            shade = s;
            // This shade has no colour of its own set here. It returns to the 0.5 opacity the
            // sprite carried before waking, so it has to remember that before clearing it.
            shown = Color(0, 0, 0, 0.5f);
        }
        go->SetActive(true);
        EXPECT_EQ(sprite->GetColor().a, 0.0f) << ext << ": hidden after waking";

        // Show and Hide return whether the state changed. A shade that has just woken is already
        // hidden, so Hide gives false, the first Show true and a repeated Show false.
        EXPECT_FALSE(shade->Hide()) << ext;
        ASSERT_TRUE(shade->Show()) << ext;
        EXPECT_FALSE(shade->Show()) << ext;
        // Ten frames stop the fade part of the way, strictly between transparent and the full
        // opacity.
        harness->Step(10, FRAME);
        const float midway = sprite->GetColor().a;
        EXPECT_GT(midway, 0.0f) << ext;
        EXPECT_LT(midway, shown.a) << ext;

        // Hiding mid-fade goes down from where the fade stood, and switches the sprite off.
        ASSERT_TRUE(shade->Hide()) << ext;
        harness->Step(1, FRAME);
        // Equality is allowed because the first frame of the new fade may not have moved yet. A
        // fade that restarted from the full opacity would be above midway and fail.
        EXPECT_LE(sprite->GetColor().a, midway) << ext;
        harness->Step(30, FRAME);
        EXPECT_EQ(sprite->GetColor().a, 0.0f) << ext;
        EXPECT_FALSE(sprite->GetGameObject()->ActiveSelf()) << ext;

        // The sprite's object was switched off by the finished hide, so Show has to switch it on
        // again as well as fade it in.
        ASSERT_TRUE(shade->Show()) << ext;
        harness->Step(30, FRAME);
        EXPECT_TRUE(sprite->GetGameObject()->ActiveSelf()) << ext;
        EXPECT_NEAR(sprite->GetColor().a, shown.a, 1e-4f) << ext;
        shade->Hide();
        // Runs the last fade to its end, so it is not still going when the next kind of shade is
        // built.
        harness->Step(30, FRAME);
    }
}

// The theme shade fades in unscaled time, so a paused game still sees it.
TEST_F(ThemesTest, ThemeShadeFadesWhileTimeIsStopped) {
    auto* sprite = Engine::GameObject::Create("Dim")->AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject* go = Engine::GameObject::Create("Shade");
    go->SetActive(false);
    auto* ext = go->AddComponent<DialogShadeExt>();
    ext->Shade = sprite;
    auto* solidSprite = Engine::GameObject::Create("Solid")->AddComponent<Engine::SpriteRenderer>();
    solidSprite->SetColor(Color(0, 0, 0, 0.5f));
    // Both shades sit on one object and wake together, so they go through the same frames and
    // differ only in the clock they follow.
    auto* solid = go->AddComponent<SolidColorShade>();
    solid->Shade = solidSprite;
    go->SetActive(true);

    // The scale is global, so it is put back to 1 straight after the steps, ahead of the checks,
    // and later tests run at normal speed.
    Engine::Time::SetTimeScale(0.0f);
    ext->Show();
    solid->Show();
    harness->Step(30, FRAME);
    Engine::Time::SetTimeScale(1.0f);
    // No colours were assigned to this shade, so the target is read from ActiveColor.
    EXPECT_NEAR(sprite->GetColor().a, ext->ActiveColor().a, 1e-4f);
    // The other shade follows scaled time, which stood still for all thirty frames, so it is still
    // transparent although Show was called.
    EXPECT_EQ(solidSprite->GetColor().a, 0.0f);
}

// The box view swaps its sprite by name within its collection; no colour is involved.
TEST_F(ThemesTest, BoxViewSwitchesBetweenItsTwoSprites) {
    Engine::Texture2D picture(4, 2);
    // Eight pixels fill the 4 × 2 picture, which the index splits into two 2 × 2 frames side by
    // side. Both are plain white, so the checks compare which sprite is set and not how it looks.
    picture.SetPixels32(std::vector<Engine::Color32>(8, Engine::Color32(255, 255, 255, 255)));
    const char* index = R"({"frames": {"whiteThemeField": {"frame": {"x": 0, "y": 0, "w": 2, "h": 2}},
                                       "darkThemeField": {"frame": {"x": 2, "y": 0, "w": 2, "h": 2}}}})";
    // The picture is encoded and loaded from memory, so the test needs no asset file.
    Engine::SpriteCollection* collection = Engine::SpriteCollection::LoadFromMemory("fields", index, picture.EncodeToPNG());
    ASSERT_NE(collection, nullptr);
    auto* sprite = Engine::GameObject::Create("Box")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor(kAuthored);
    auto* box = sprite->GetGameObject()->AddComponent<BoxView>();
    box->_sprite = sprite;
    box->_collection = collection;
    harness->Step();
    EXPECT_EQ(sprite->Sprite(), nullptr) << "keeps its authored look until the theme changes";

    Player::Instance().SetLightMode(false);
    EXPECT_EQ(sprite->Sprite(), collection->GetSprite("darkThemeField"));
    Player::Instance().SetLightMode(true);
    EXPECT_EQ(sprite->Sprite(), collection->GetSprite("whiteThemeField"));
    // The sprite was swapped twice, yet its authored colour must come through unchanged.
    EXPECT_EQ(sprite->GetColor(), kAuthored);
}

} // namespace
