/*
 * Builds the test screens for the advertising and attribution SDKs, and a line drawing of a
 * triangulation. Open turns a name into a new object with the matching component, which subscribes
 * to the overlay's event while enabled. On each pass DrawPass asks the component for its rows and
 * draws them, so a screen itself only describes captions, places and click actions. The drawing is
 * separate from the overlay: it computes coloured lines from its data and gives each one a
 * renderer object of its own.
 */
#include "devtools/SdkTestScreens.h"

#include <cmath>

#include "common/helpers/CustomDebug.h"
#include "devtools/CustomGUI.h"
#include "engine/app/Screen.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/attribution/QKAppsflyerSettings.h"
#include "progress/attribution/QKFacebookManager.h"
#include "progress/attribution/QKFacebookSettings.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "progress/ironsource/QKIronSourceSettings.h"
#include "progress/tapdaq/QKTapdaqManager.h"
#include "progress/tapdaq/QKTapdaqSettings.h"

namespace {

// Layout values are shares of the screen: ROW_X of the width, ROW_HEIGHT and FONT_SHARE of the
// height. The screens place their rows at least 0.08 apart, which leaves a gap of 0.02 below a row
// of 0.06.
constexpr float ROW_X = 0.1f;
constexpr float ROW_HEIGHT = 0.06f;
constexpr float FONT_SHARE = 0.035f;
constexpr const char* MASK = "********";
constexpr const char* NOT_SET = "(not set)";

const char* TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

// A read-only row has the button kind but an empty click, so it gets a button's look and DrawPass
// ignores a press on it.
SdkTestRow Info(float y, std::string caption) { return SdkTestRow{y, SdkTestRow::Kind::Button, std::move(caption), {}}; }
SdkTestRow Action(float y, std::string caption, std::function<void()> click) {
    return SdkTestRow{y, SdkTestRow::Kind::Button, std::move(caption), std::move(click)};
}
SdkTestRow Text(float y, std::string caption) { return SdkTestRow{y, SdkTestRow::Kind::Label, std::move(caption), {}}; }

// T has to derive from SdkTestScreen, because the new component is returned as one. The object is
// kept across scene loads, so a screen stays up when the game changes scenes.
template <class T>
SdkTestScreen* OpenScreen(const char* objectName) {
    Engine::GameObject* object = Engine::GameObject::Create(objectName);
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<T>();
}

} // namespace

// ---- shared layout ----

const std::vector<std::string>& SdkTestScreen::Names() {
    // The first name doubles as the developer menu's initial choice, so the list must not be
    // empty.
    static const std::vector<std::string> names{APPSFLYER, FACEBOOK, IRONSOURCE, TAPDAQ};
    return names;
}

SdkTestScreen* SdkTestScreen::Open(const std::string& name) {
    // Null also comes back for an unknown name. StartDevtools reads null as exactly that, which
    // works because it makes this same check before calling.
    if (!CustomDebug::Enable()) return nullptr;
    SdkTestScreen* screen = nullptr;
    if (name == APPSFLYER) screen = OpenScreen<TestAppsflyer>("TestAppsflyer");
    else if (name == FACEBOOK) screen = OpenScreen<TestFacebook>("TestFacebook");
    else if (name == IRONSOURCE) screen = OpenScreen<TestIronSource>("TestIronSource");
    else if (name == TAPDAQ) screen = OpenScreen<TestTapdaq>("TestTapdaq");
    // The screen draws only through the overlay's event, so the overlay has to be on for it to
    // appear. An unknown name leaves the overlay as it was.
    if (screen) CustomGUI::SetNeedShowDebugGUI(true);
    return screen;
}

// Tells only whether a key is set: each non-empty key gives the same eight asterisks, so not even
// its length shows.
std::string SdkTestScreen::Masked(const std::string& key) { return key.empty() ? NOT_SET : MASK; }

void SdkTestScreen::OnEnable() {
    // One subscription serves all the screens: DrawPass is shared, and the rows come from the
    // component's own Rows. The reference is resolved on each pass, so a destroyed screen draws
    // nothing.
    CustomGUI::OnDebugGUI() += Engine::Event<>::DelegateType::Keyed(this, [self = Engine::Ref<SdkTestScreen>(this)] {
        if (SdkTestScreen* screen = self.Get()) screen->DrawPass();
    });
}

void SdkTestScreen::OnDisable() {
    // Removal goes by the key alone, and is skipped when the overlay no longer exists.
    if (CustomGUI::InstanceIfExist()) CustomGUI::OnDebugGUI() -= Engine::Event<>::DelegateType::Keyed(this, [] {});
}

void SdkTestScreen::DrawPass() {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    CustomGUI::SetButtonFontSize(static_cast<int>(height * FONT_SHARE));
    // The rows are made anew on each pass, so captions such as login state or ad availability
    // follow the SDKs without any refresh call. What a click changes shows on the next pass at the
    // latest.
    for (SdkTestRow& row : Rows()) {
        const bool button = row.kind == SdkTestRow::Kind::Button;
        // On a 1000 x 2000 screen a row at 0.21 starts at x 100, y 420 and is 120 pixels high;
        // only the width depends on the row's kind.
        const Engine::Rect rect(ROW_X * width, row.y * height, (button ? ButtonWidth() : LabelWidth()) * width, ROW_HEIGHT * height);
        if (!button) {
            CustomGUI::Label(rect, row.caption, LabelColor(), TestFacebook::LABEL_FONT_SIZE);
            continue;
        }
        // The button call must stay on the left of the test: it also does the drawing, so checking
        // the click first would make the read-only rows vanish.
        if (CustomGUI::Button(rect, row.caption) && row.click) row.click();
    }
}

// ---- the four screens ----

std::vector<SdkTestRow> TestAppsflyer::Rows() {
    // The app id is shown in full, while the developer key goes through Masked.
    return {
        Info(0.21f, "APP ID = " + QKAppsflyerSettings::AppID()),
        Info(0.29f, "DEV KEY = " + Masked(QKAppsflyerSettings::DevKey())),
        Action(0.45f, "Initialize ", [] { QKAppsflyerManager::Initialize(); }),
        Action(0.61f, "Send Event = TEST", [] { QKAppsflyerManager::LogEvent("TEST", std::string("080")); }),
    };
}

// A login that already exists when the screen starts has its profile, e-mail and friends requested
// here. Otherwise the "Facebook Login" row does the login and the data request together.
void TestFacebook::Start() {
    if (!QKFacebookManager::IsLogin()) return;
    QKFacebookManager::GetUserProfile();
    QKFacebookManager::GetUserEmail();
    QKFacebookManager::GetUserFriends();
}

std::vector<SdkTestRow> TestFacebook::Rows() {
    const bool login = QKFacebookManager::IsLogin();
    // May be empty, for instance before a profile has arrived, so each use below tests it first
    // and falls back to an empty caption.
    const auto& profile = QKFacebookManager::CachedUserProfile();
    // The e-mail and the profile id are the player's: development builds only.
    const bool development = CustomDebug::Enable();
    // In the last row the && binds tighter than the ?:, so the id needs both a development build
    // and a profile.
    return {
        Info(0.05f, "KEY = " + QKFacebookSettings::AppID()),
        Action(0.21f, "Initialize ", [] { QKFacebookManager::Initialize(); }),
        Action(0.37f, "Send Event = TEST", [] { QKFacebookManager::LogEvent("TEST", 0.0, AttributionParameters{{"Value", "545"}}); }),
        Text(0.53f, login ? "Facebook Login !!!" : "Facebook Logout!!!"),
        Action(0.61f, "Facebook Login", [] { QKFacebookManager::LoginWithGetData(); }),
        Action(0.69f, "Facebook Logout", [] { QKFacebookManager::Logout(); }),
        Text(0.77f, profile ? profile->name : std::string()),
        Text(0.85f, development ? QKFacebookManager::CachedUserEmail() : std::string()),
        Text(0.93f, development && profile ? profile->id : std::string()),
    };
}

std::vector<SdkTestRow> TestIronSource::Rows() {
    // Availability and version are queried while the list is built, hence once per pass for as
    // long as the screen is enabled.
    return {
        Info(0.05f, "KEY = " + Masked(QKIronSourceSettings::AppKey())),
        Action(0.13f, "SetUserConsent", [] { QKIronSourceManager::SetUserConsent(true); }),
        Action(0.21f, "Initialize ", [] { QKIronSourceManager::Initialize(); }),
        Info(0.29f, std::string("Interstitial Available == ") + TrueFalse(QKIronSourceManager::IsInterstitialAvailable())),
        Action(0.37f, "Show Interstitial", [] { QKIronSourceManager::ShowInterstitial(); }),
        Info(0.45f, std::string("Video Available == ") + TrueFalse(QKIronSourceManager::IsVideoAvailable())),
        Action(0.53f, "Show Video", [] { QKIronSourceManager::ShowVideo(); }),
        Info(0.61f, "Version == " + QKIronSourceManager::GetVersion()),
        Info(0.69f, std::string("Banner Available == ") + TrueFalse(QKIronSourceManager::IsBannerAvailable())),
        Action(0.77f, "Show Banner", [] { QKIronSourceManager::ShowBanner(); }),
        Action(0.85f, "Hide Banner", [] { QKIronSourceManager::HideBanner(); }),
    };
}

std::vector<SdkTestRow> TestTapdaq::Rows() {
    // Only the client key is masked; the app id and the placement tag appear as they are.
    return {
        Info(0.05f, "AppID = " + QKTapdaqSettings::AppID()),
        Info(0.13f, "ClientKey = " + Masked(QKTapdaqSettings::ClientKey())),
        Info(0.21f, "Placement Tag = " + QKTapdaqSettings::PlacementTag()),
        Action(0.29f, "Initialize ", [] { QKTapdaqManager::Initialize(); }),
        Info(0.37f, std::string("Interstitial Avalaible == ") + TrueFalse(QKTapdaqManager::IsInterstitialAvailable())),
        Action(0.45f, "Show Interstitial", [] { QKTapdaqManager::ShowInterstitial(); }),
    };
}

// ---- the triangulation drawing ----

std::vector<TestDrawer::Line> TestDrawer::Lines() const {
    // Collects the drawing as plain data, without touching the scene: a red ring per point, the
    // optional white grid, the magenta triangulation and the yellow map frame. Redraw turns the
    // result into objects.
    std::vector<Line> lines;
    const Engine::Color red(1.0f, 0.0f, 0.0f, 1.0f), white(1.0f, 1.0f, 1.0f, 1.0f), magenta(1.0f, 0.0f, 1.0f, 1.0f),
        yellow(1.0f, 0.92f, 0.016f, 1.0f);
    constexpr float TAU = 6.28318530718f;
    for (const Engine::Vector3& point : Points) {
        for (int side = 0; side < RING_SIDES; ++side) {
            // A ring is a closed polygon: each side ends at the angle where the next begins, and
            // the last ends at a full turn. If RING_SIDES were 8, side 0 would run from 0 to 45
            // degrees.
            const float a = TAU * static_cast<float>(side) / RING_SIDES, b = TAU * static_cast<float>(side + 1) / RING_SIDES;
            lines.push_back({point + Engine::Vector3(std::cos(a), std::sin(a), 0.0f) * POINT_RADIUS,
                             point + Engine::Vector3(std::cos(b), std::sin(b), 0.0f) * POINT_RADIUS, red});
        }
    }
    // An absent list adds nothing, and a segment lacking either end is skipped. The lines are laid
    // flat at z 0.
    auto segments = [&lines](const std::optional<std::vector<Segment>>& list, const Engine::Color& color) {
        if (!list) return;
        for (const Segment& segment : *list)
            if (segment.from && segment.to)
                lines.push_back({Engine::Vector3(segment.from->x, segment.from->y, 0.0f), Engine::Vector3(segment.to->x, segment.to->y, 0.0f), color});
    };
    // The flag governs the grid alone; the triangulation is drawn whenever it is present.
    if (DrawVoronoyGrid) segments(Edges, white);
    segments(DelaunayTriangulation, magenta);
    // The frame spans (0, 0) to (MapWidth, MapHeight) and is added even without points, so the
    // result holds at least four lines.
    const Engine::Vector3 origin(0.0f, 0.0f, 0.0f), top(0.0f, MapHeight, 0.0f), right(MapWidth, 0.0f, 0.0f), far(MapWidth, MapHeight, 0.0f);
    lines.push_back({origin, top, yellow});
    lines.push_back({origin, right, yellow});
    lines.push_back({right, far, yellow});
    lines.push_back({top, far, yellow});
    return lines;
}

void TestDrawer::Redraw() {
    // The previous lines go first, or each call would stack another drawing on top. A line that
    // was destroyed in the meantime resolves to null and is passed over.
    for (Engine::Ref<Engine::GameObject>& object : _drawn)
        if (Engine::GameObject* line = object.Get()) Engine::Object::Destroy(line);
    _drawn.clear();
    for (const Line& line : Lines()) {
        Engine::GameObject* object = Engine::GameObject::Create("DebugLine");
        object->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
        auto* renderer = object->AddComponent<Engine::LineRenderer>();
        // Local positions under the drawer's transform make the drawing move along with its
        // object.
        renderer->SetUseWorldSpace(false);
        renderer->SetPositions({line.from, line.to});
        renderer->SetStartColor(line.color);
        renderer->SetEndColor(line.color);
        // A quarter of the point radius, so line thickness and ring size scale together.
        renderer->SetStartWidth(POINT_RADIUS * 0.25f);
        renderer->SetEndWidth(POINT_RADIUS * 0.25f);
        // Remembered so that the next call can remove it.
        _drawn.emplace_back(object);
    }
}
