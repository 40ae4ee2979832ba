/*
 * Runs one match from scene load to the switch to the next one. OnLoaded takes the match record,
 * builds the flat puzzle, fills the sphere with pieces and starts the timers; events of
 * SphereObject then drive completion, which saves the state and counters before the result is
 * shown. Leaving goes through HideSphere, which schedules the closing animation and the next
 * scene, or through a registered back road. Events, hooks and the current screen live in service
 * state shared between screens, so each screen subscribes in Start and unsubscribes in OnDestroy.
 */
#include "puzzle/Gameplay.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/BaseSpriteTargetExtension.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "common/helpers/Help.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "framework/time/GameScheduler.h"
#include "progress/AnalyticsKeys.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/HintDialog.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/ResultCollectAnimation.h"
#include "puzzle/SphereObject.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/savedata/Player.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "ui/DynamicShine.h"
#include "ui/MultiplyLocalized.h"
#include "ui/ProgressBarLinear.h"
#include "ui/SphereSettings.h"
#include "ui/TextLabel.h"

namespace ParametersKeys = AnalyticsKeys::ParametersKeys;

namespace {

// "tutorial_<n><postfix>", n the tutorial match being played (the completed count + 1).
std::string TutorialEventName(int completed, const char* postfix) {
    // With no artwork completed the number is 1, with two completed it is 3. The count must
    // therefore be read before the match being played is added to it.
    return AnalyticsKeys::EngineAnalytics::TUTORIAL_PREFIX + std::to_string(completed + 1) + postfix;
}

// Held outside the screen because it has to outlast a match: hooks are registered once and
// subscribers stay while screens come and go.
struct GameplayStatics {
    Engine::Event<> artworkComplete;
    Engine::Event<> gamePlayShown;
    Engine::Event<Engine::Color> backgroundChanged;
    Engine::Event<bool> resultHideBegin;
    Engine::Ref<Gameplay> current;
    Gameplay::ResultShower showResult;
    Gameplay::BackRoad backRoad;
    Gameplay::ScreenHook attachOverlay;
    Gameplay::ScreenHook detachOverlay;
};

GameplayStatics& Statics() { return Engine::ServiceState<GameplayStatics>(); }

constexpr const char* WHOOSH_SFX = "Audio/SFX/corvatto_transition_whoosh";
constexpr const char* ARTWORK_MATERIAL = "Materials/Artwork";
// A hard match left by the back key after more than this much play keeps its hard flag.
constexpr float HARD_FLAG_PLAY_TIME = 20.0f;
constexpr float RESULT_DELAY = 0.2f;
constexpr float SHOW_360_DELAY = 1.5f;
constexpr float TUTORIAL_FINGER_DELAY = 1.0f;
// Shorter than any frame: an object destroyed with it goes at the end of the next frame.
constexpr float LEAVING_SPHERE_DESTROY_DELAY = 1e-4f;
// The world camera's near plane is 0.3 units away.
constexpr float CANVAS_PLANE_DISTANCE = 1.0f;

// Opens a new "Gameplay" scene with `record`, closing `from` first when it is a loaded scene;
// `onLoaded` runs once the new scene has loaded.
void OpenMatchScene(Engine::Scene from, std::shared_ptr<GameplayData> record, Cairn::SceneLoadedHandler onLoaded) {
    Cairn::SceneManager* manager = Cairn::SceneManager::Instance();
    if (!manager) return;
    // The std::any holds exactly a std::shared_ptr<GameplayData>. OnLoaded casts to that same
    // type, so wrapping the record in another pointer type here would make it throw.
    auto in = std::make_shared<Cairn::SelfAnimatibleInTransition>(Gameplay::SCENE_NAME, std::any(std::move(record)), onLoaded);
    if (from.IsValid() && from.IsLoaded())
        manager->SwitchScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(from), in, Cairn::SceneManager::TransitionType::Sequentially);
    else
        manager->LoadScene(in);
}

void FadeSpriteTo(Engine::SpriteRenderer* sprite, float opacity, float duration) {
    if (!sprite) return;
    Tween::BaseSpriteTargetExtension::RunTween(sprite, std::make_shared<Tween::OpacityTo>(opacity, duration));
}

void SetSpriteOpacity(Engine::SpriteRenderer* sprite, float opacity) {
    if (!sprite) return;
    Engine::Color color = sprite->GetColor();
    // Only the alpha changes; the sprite's own colour is read first and kept.
    color.a = opacity;
    sprite->SetColor(color);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Statics
// ---------------------------------------------------------------------------------------

Engine::Event<>& Gameplay::ArtworkComplete() { return Statics().artworkComplete; }
Engine::Event<>& Gameplay::OnGamePlayShown() { return Statics().gamePlayShown; }
Engine::Event<Engine::Color>& Gameplay::OnBackgroundChanged() { return Statics().backgroundChanged; }
Engine::Event<bool>& Gameplay::OnResultHideBegin() { return Statics().resultHideBegin; }

void Gameplay::SetResultShower(ResultShower shower) { Statics().showResult = std::move(shower); }
void Gameplay::SetBackRoad(BackRoad road) { Statics().backRoad = std::move(road); }

void Gameplay::SetDebugOverlayHooks(ScreenHook attach, ScreenHook detach) {
    Statics().attachOverlay = std::move(attach);
    Statics().detachOverlay = std::move(detach);
}

Gameplay* Gameplay::Current() {
    Gameplay* screen = Statics().current.Get();
    // A screen already marked for destruction counts as gone, although the reference may still
    // reach it until OnDestroy clears it.
    return screen && !screen->IsMarkedForDestroy() ? screen : nullptr;
}

void Gameplay::Switch(Engine::Scene from, std::shared_ptr<GameplayData> record) {
    // Checked before the closing animation starts, so a bad record leaves the screen as it was
    // rather than closed with nothing to open.
    if (!record || !record->ArtworkData) throw std::invalid_argument("Gameplay::Switch: a match needs its record and artwork");
    Game* game = Game::Instance();
    // Captures by value, since the closing animation may call it after Switch has returned; the
    // shared pointer keeps the record alive until then.
    auto enter = [from, record] {
        OpenMatchScene(from, record, Cairn::SceneLoadedHandler([](Engine::Scene) {
                           if (Game* root = Game::Instance()) {
                               // Touch comes back before the opening animation here, while
                               // SwitchToNextMatch gives it back only when that animation has
                               // ended.
                               root->SetActiveTouch(true);
                               root->OpenAnimation();
                           }
                       }));
    };
    if (game)
        game->CloseAnimation(enter, true);
    else
        enter();
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

StatisticsManager* Gameplay::CachedStatisticsManager() {
    // Looked up on first use and again whenever the reference is empty, so a lookup that found
    // nothing is retried. The two getters below work the same way.
    if (!cachedStatisticsManager) cachedStatisticsManager.Reset(StatisticsManager::Instance());
    return cachedStatisticsManager.Get();
}

SphereSettings* Gameplay::CachedSphereSettings() {
    if (!cachedSphereSettings) cachedSphereSettings.Reset(SphereSettings::Instance());
    return cachedSphereSettings.Get();
}

BackgroundsLibrary* Gameplay::CachedBackgroundsLibrary() {
    if (!cachedBackgroundsLibrary) cachedBackgroundsLibrary.Reset(BackgroundsLibrary::Instance());
    return cachedBackgroundsLibrary.Get();
}

// Both times are cut to whole seconds before the subtraction, so the result can be off by nearly
// one: a start at 12.9 and a read at 15.1 give 15 - 12 = 3, though 2.2 seconds passed.
int Gameplay::TimeFromMatchStart() const { return static_cast<int>(Engine::Time::RealtimeSinceStartup()) - realtimeInMatchStart; }

Engine::RenderTexture* Gameplay::RenderTexture() {
    // Created on the first request and then shared: the camera draws into it and the raw image
    // shows it. The screen owns it and destroys it in OnDestroy.
    if (!renderTexture) {
        Engine::RenderTexture* texture = Engine::RenderTexture::CreateAsset(Engine::Screen::Width(), Engine::Screen::Height(), 16);
        // A resized window resizes the match's picture with it, so it keeps its proportions
        // and touches reach the sphere where it shows.
        texture->SetFollowsScreen(true);
        texture->Create();
        renderTexture.Reset(texture);
    }
    return renderTexture.Get();
}

std::string Gameplay::ArtworkName() const { return data && data->ArtworkData ? data->ArtworkData->Name() : std::string(); }

// ---------------------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------------------

void Gameplay::Awake() {
    if (const ScreenHook& attach = Statics().attachOverlay) attach(this);
    if (Engine::SpriteRenderer* sprite = sprite360.Get()) sprite->GetGameObject()->SetActive(true);
    if (Button* skip = skipButton.GetButton()) skip->GetGameObject()->SetActive(false);
    if (Button* hint = hintButton.GetButton()) hint->GetGameObject()->SetActive(false);
    Hide360Sprite(true, 0.0f);
    HideMagicCloudText(0.0f, 0.0f);
}

void Gameplay::Start() {
    SceneScreen::Start();
    // Right at the camera the picture would fall before its near plane: it goes just behind.
    if (Engine::Canvas* canvas = Canvas.Get()) canvas->SetPlaneDistance(CANVAS_PLANE_DISTANCE);
    Subscribe();
}

void Gameplay::OnDestroy() {
    Unsubscribe();
    if (const ScreenHook& detach = Statics().detachOverlay) detach(this);
    // The next match's OnLoaded may already have stored its own screen here; clearing without this
    // test would drop that one.
    if (Statics().current.Get() == this) Statics().current.Reset();
    if (Engine::RenderTexture* texture = renderTexture.Get()) {
        // The camera lets go of the texture before it is destroyed, and only if it still points at
        // this one, so a target set by other code is left alone.
        if (Engine::Camera* camera = postProcessingCamera.Get(); camera && camera->TargetTexture() == texture) camera->SetTargetTexture(nullptr);
        Engine::Object::Destroy(texture);
    }
}

void Gameplay::OnApplicationQuit() {
    if (!isSkipButtonPressed) SendMatchFinishAnalytics();
}

void Gameplay::Subscribe() {
    // The flag makes repeated calls harmless: handlers are added once, and Unsubscribe removes
    // them only after they were added.
    if (_subscribed) return;
    _subscribed = true;
    if (Button* skip = skipButton.GetButton()) {
        skip->OnPressed += Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) { SkipButton_OnPressed(); });
        skip->OnPressEffect +=
            Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) { HelpButton_OnPressEffect(); });
    }
    if (Button* hint = hintButton.GetButton())
        hint->OnPressed += Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) { HintButton_OnPressed(); });
    // These events are static and outlive the screen. Each handler added here needs its removal in
    // Unsubscribe, or a later event would call into a destroyed screen.
    SphereObject::OnTargetAchieved() += {this, &Gameplay::SphereObject_OnTargetAchieved};
    SphereObject::OnAutoCompleteStarted() += {this, &Gameplay::SphereObject_OnAutoCompleteStarted};
    OnResultHideBegin() += {this, &Gameplay::ResultScreen_OnResultHideBegin};
    SphereObject::OnTransformStarted() += {this, &Gameplay::SphereObject_OnTransformStarted};
    SphereObject::ShowTrial360Sprite() += {this, &Gameplay::SphereObject_ShowTrial360Sprite};
    SphereObject::HideTrial360Sprite() += {this, &Gameplay::SphereObject_HideTrial360Sprite};
    SphereObject::OnDestroyHelpButton() += {this, &Gameplay::SphereObject_OnDestroyHelpButton};
    SphereObject::OnPictureAppear() += {this, &Gameplay::SphereObject_OnPictureAppear};
    SphereObject::OnResultAnimationEnded() += {this, &Gameplay::SphereObject_OnResultAnimationEnded};
    ResultCollectAnimation::OnCollectAnimationChangeState() += {this, &Gameplay::ResultCollectAnimation_OnStateChanged};
    HintDialog::OnHintUse() += {this, &Gameplay::HintDialog_OnHintUse};
}

void Gameplay::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (Button* skip = skipButton.GetButton()) {
        // Removal goes by the key, this screen, so the empty lambda only fills the parameter and
        // need not match the one that was added.
        skip->OnPressed -= Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {});
        skip->OnPressEffect -= Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {});
    }
    if (Button* hint = hintButton.GetButton())
        hint->OnPressed -= Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {});
    SphereObject::OnTargetAchieved() -= {this, &Gameplay::SphereObject_OnTargetAchieved};
    SphereObject::OnAutoCompleteStarted() -= {this, &Gameplay::SphereObject_OnAutoCompleteStarted};
    OnResultHideBegin() -= {this, &Gameplay::ResultScreen_OnResultHideBegin};
    SphereObject::OnTransformStarted() -= {this, &Gameplay::SphereObject_OnTransformStarted};
    SphereObject::ShowTrial360Sprite() -= {this, &Gameplay::SphereObject_ShowTrial360Sprite};
    SphereObject::HideTrial360Sprite() -= {this, &Gameplay::SphereObject_HideTrial360Sprite};
    SphereObject::OnDestroyHelpButton() -= {this, &Gameplay::SphereObject_OnDestroyHelpButton};
    SphereObject::OnPictureAppear() -= {this, &Gameplay::SphereObject_OnPictureAppear};
    SphereObject::OnResultAnimationEnded() -= {this, &Gameplay::SphereObject_OnResultAnimationEnded};
    ResultCollectAnimation::OnCollectAnimationChangeState() -= {this, &Gameplay::ResultCollectAnimation_OnStateChanged};
    HintDialog::OnHintUse() -= {this, &Gameplay::HintDialog_OnHintUse};
}

void Gameplay::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (timerForHint && timerForHint->IsStarted()) timerForHint->Update(dt);
    if (isHardMode) UnwindHardMode(dt);
    if (isHelpUsed) {
        if (ProgressBarLinear* bar = completeProgressBar.Get(); bar && sphereObject) {
            const Engine::Vector3& progress = sphereObject->CurrentProgress();
            // The bar shows the mean of two axes, with z left out: progress of 0.4 and 0.8 fills
            // it to 0.6.
            bar->SetFillAmount((progress.x + progress.y) * 0.5f);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------

void Gameplay::OnLoaded(const std::any& record) {
    RootObject::OnLoaded(record);
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a wrong
    // type, a null record and a missing artwork all end in the one exception below.
    const auto* shared = std::any_cast<std::shared_ptr<GameplayData>>(&record);
    if (!shared || !*shared || !(*shared)->ArtworkData)
        throw std::invalid_argument("Gameplay::OnLoaded: the match screen needs a match record with an artwork");
    // Set only after the record has passed its check, so a rejected load does not replace the
    // current screen.
    Statics().current.Reset(this);
    StatisticsManager* statistics = CachedStatisticsManager();

    if (TextLabel* counter = levelCounter.Get()) counter->SetText(std::to_string(statistics->MatchNumber()));
    Engine::Transform* own = GetTransform();
    Engine::Vector3 position = own->Position();
    own->SetPosition(Engine::Vector3(position.x, position.y, 0.0f));
    timerForHint = std::make_unique<Timer>(timeForHintAvailability, false);
    if (Engine::RawImage* image = renderImage.Get()) image->SetTexture(RenderTexture());
    if (Engine::Camera* camera = postProcessingCamera.Get()) camera->SetTargetTexture(RenderTexture());
    realtimeInMatchStart = static_cast<int>(Engine::Time::RealtimeSinceStartup());
    data = *shared;
    ArtworkData* artwork = data->ArtworkData;
    if (ArtworksLibrary* library = ArtworksLibrary::Instance()) library->NotePlayedArtwork(artwork);

    bgData = CachedBackgroundsLibrary()->BackgroundByType(artwork->BackgroundType());
    if (Engine::SpriteRenderer* background = backgroundColorSprite.Get()) background->SetColor(bgData.color);
    // Strictly below the limit: with a limit of 5, players with 0 to 4 completed artworks get the
    // shine and the fifth completion ends it.
    if (statistics->ArtworksCompletedGlobally() < CachedBackgroundsLibrary()->ArtworkCountWithShine()) CreateDynamicShine();

    // Two states are in use from here on. The record's state carries the piece progress and
    // history; the artwork's cached state, fetched next, carries the new, complete and hard flags.
    if (!data->ArtworkStateData) data->ArtworkStateData = std::shared_ptr<ArtworkStateData>(ArtworkStateData::Create(artwork->Name(), artwork->Mesh()));
    ArtworkStateData& saved = artwork->CachedStateData();
    // Saved on opening, so the artwork stops being new even when the player leaves at once or it
    // turns out to have no mesh.
    saved.SetIsNew(false);
    saved.Save();

    Engine::Mesh* mesh = artwork->Mesh();
    // Without a mesh the load ends here: the match is not counted, no start event is sent, the
    // sphere gets no pieces and skipping is not enabled.
    if (!mesh) return;

    ArtworkStateData& state = *data->ArtworkStateData;
    state.Edited = true;
    ::Puzzle* flat = puzzle.Get();
    flat->SetMesh(mesh);
    flat->SetMaterial(::Puzzle::InstantiateMaterial(ARTWORK_MATERIAL));
    // The callback stores the piece records in polygonsData. The filling further down reads them,
    // so they must have arrived by then; the mesh has to be set first.
    flat->Postprocess(puzzleReferenceSize, [this](std::vector<PolygonData>&& records) { ApplyPolygonsData(std::move(records)); },
                      !artwork->HardMode);
    flat->ApplyProgress(state.Progress);
    if (Engine::MeshRenderer* renderer = flat->MeshRenderer()) renderer->SetEnabled(true);
    if (flat->GestureTarget) flat->GestureTarget->MaxScale = maxScale;

    // Long side over short side of the mesh, so never below 1: a 4 by 2 picture gives 2. Depth is
    // ignored, and a flat or missing mesh keeps 1 and avoids a division by zero.
    float boundsRatio = 1.0f;
    if (Engine::Mesh* shown = flat->Mesh()) {
        const Engine::Vector3 size = shown->Bounds().Size();
        const float small = std::fmin(size.x, size.y), large = std::fmax(size.x, size.y);
        if (small > 0.0f) boundsRatio = large / small;
    }

    isGameStarted = true;
    // Raised before the start event is sent, whereas the level counter's text was read earlier in
    // this method. Moving either may change which number is shown or reported.
    statistics->SetMatchCount(statistics->MatchCount() + 1);
    statistics->SendAnalytics(AnalyticsKeys::UA::MATCH_START, {{ParametersKeys::MATCH_TYPE, ArtworkName()},
                                              {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()},
                                              {ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()},
                                              {ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()}});

    // A restart first zeroes the stored progress and rebuilds the queue, then fills from that
    // queue. Otherwise the pieces come straight from the records, which spares copying all of them
    // into the queue.
    if (data->isRestarted) {
        ClearProgress();
        FillPolygons(true);
    } else {
        FillPolygonsFromRecords(true);
    }

    // A completed artwork is replayed with the difficulty stored at its completion; an unfinished
    // one follows what the statistics allow now.
    if (saved.IsComplete())
        isHardArtwork = saved.IsHardArtwork();
    else
        isHardArtwork = statistics->IsHardModeAvailable();
    // The curve scales the coefficient by the completed share of the catalogue. With 25 of 100
    // artworks done it is read at 0.25, and a curve value of 0.5 there halves the coefficient. An
    // empty or missing catalogue counts as share 0.
    float coefficient = hardModeCoefficient;
    if (isHardArtwork) {
        ArtworksLibrary* library = ArtworksLibrary::Instance();
        const int total = library ? library->TotalArtworks() : 0;
        const float share = total > 0 ? static_cast<float>(statistics->ArtworksCompleteCount()) / static_cast<float>(total) : 0.0f;
        coefficient *= hardModeCurve.Evaluate(share);
    }

    const bool tutorialComplete = statistics->IsTutorialComplete();
    // Comes after the filling, so the sphere already holds its pieces when it is initialised with
    // the angles, the ratio and the difficulty.
    if (::SphereObject* sphere = sphereObject.Get())
        sphere->Initialize(data->tutorialStartRotation, data->maxAngleOnTutorial, data->minAngleOnTutorial, !tutorialComplete,
                           tutorialComplete, boundsRatio, isHardArtwork, coefficient);

    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(WHOOSH_SFX, false, 1.0f);

    Scheduler* scheduler = Scheduler::Instance();
    // Planned only for players with at least one completed artwork and for an unfinished picture.
    // DelayedShow360 looks at isTouched when the delay ends, so a player who has already touched
    // sees no prompt.
    if (statistics->ArtworksCompleteCount() >= 1 && !saved.IsComplete() && scheduler)
        scheduler->CallMethodWithDelay(this, Scheduler::Action(this, &Gameplay::DelayedShow360), SHOW_360_DELAY);

    if (!tutorialComplete) {
        statistics->SendAnalytics(TutorialEventName(statistics->ArtworksCompleteCount(), AnalyticsKeys::EngineAnalytics::TUTORIAL_START_POSTFIX));
        if (scheduler) scheduler->CallMethodWithDelay(this, Scheduler::Action(this, &Gameplay::StartTutorialFinger), TUTORIAL_FINGER_DELAY);
    }

    OnBackgroundChanged().Invoke(bgData.color);
    // The counter starts transparent, sprite and label alike, and SphereObject_OnPictureAppear
    // fades both in.
    SetSpriteOpacity(levelCounterSprite.Get(), 0.0f);
    if (TextLabel* counter = levelCounter.Get()) {
        Engine::Color color = counter->Color();
        color.a = 0.0f;
        counter->SetColor(color);
    }
    // Set last, so skipping is not possible while the match is still being put together.
    isCanSkip = true;
}

void Gameplay::DelayedShow360() {
    if (!isTouched) Show360Sprite(false);
}

void Gameplay::CreateDynamicShine() {
    // Allows one DynamicShine per screen however often this is called, since a second component
    // would work on the same background sprite.
    if (isDynamicShineCreated) return;
    isDynamicShineCreated = true;
    auto* shine = GetGameObject()->AddComponent<DynamicShine>();
    shine->Initialize(backgroundColorSprite.Get(), bgData);
}

void Gameplay::StartBackgroundShine() {
    Engine::SpriteRenderer* sprite = backgroundColorSprite.Get();
    if (!sprite) return;
    BackgroundsLibrary* library = CachedBackgroundsLibrary();
    // The tween calls back later, so the lambda holds a reference it can test instead of a bare
    // pointer to a screen that may be gone.
    Engine::Ref<Gameplay> self(this);
    // The target is relative to the alpha at the start of each round: 0.5 with a delta of 0.2 aims
    // at 0.7. The sequence ends by calling this method again, which makes the shine repeat.
    auto fade = std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(library->IngameShineCurve()),
                                                   std::make_shared<Tween::OpacityTo>(sprite->GetColor().a + library->IngameOpacityDelta(),
                                                                                      library->IngameShineDuration()));
    auto again = std::make_shared<Tween::InvokeAction<>>([self] {
        if (Gameplay* screen = self.Get()) screen->StartBackgroundShine();
    });
    Tween::BaseSpriteTargetExtension::RunTween(sprite, std::make_shared<Tween::Sequence>(fade, again));
}

// ---------------------------------------------------------------------------------------
// The queue of pieces
// ---------------------------------------------------------------------------------------

void Gameplay::ApplyPolygonsData(const std::vector<PolygonData>& records) { polygonsData = records; }

// Takes over the storage of the records instead of copying them; the puzzle's callback in OnLoaded
// uses this overload.
void Gameplay::ApplyPolygonsData(std::vector<PolygonData>&& records) { polygonsData = std::move(records); }

void Gameplay::RefreshPolygonsQueue() {
    polygonsQueue.clear();
    if (!data || !data->ArtworkStateData) return;
    // A state saved for another version of the mesh may hold more entries than there are
    // records, and a quad mesh leaves trailing empty records: neither becomes a piece.
    const std::size_t count = std::min(data->ArtworkStateData->Progress.size(), polygonsData.size());
    // With 12 records and 10 progress entries only the first 10 records are looked at. The
    // progress values themselves are not tested, only the number of entries.
    for (std::size_t i = 0; i < count; ++i)
        if (polygonsData[i].Idx > 0) polygonsQueue.push_back(polygonsData[i]);
}

void Gameplay::ClearProgress() {
    if (!data || !data->ArtworkStateData) return;
    ArtworkStateData& state = *data->ArtworkStateData;
    state.History.clear();
    // The values are zeroed but the length stays, because RefreshPolygonsQueue uses that length as
    // its limit; clearing the vector would leave the queue empty.
    std::fill(state.Progress.begin(), state.Progress.end(), 0.0f);
    if (::Puzzle* flat = puzzle.Get()) flat->ApplyProgress(state.Progress);
    RefreshPolygonsQueue();
}

bool Gameplay::CreatePolygon(bool isGameplay, int idx) {
    ::SphereObject* sphere = sphereObject.Get();
    // The limit is tested before adding, so the sphere never goes past MAX_POLYGONS_COUNT through
    // this method; at the limit the queue is left untouched and the answer is false.
    if (polygonsQueue.empty() || !sphere || sphere->Count() > MAX_POLYGONS_COUNT - 1) return false;
    // A negative index asks for a random piece. A single waiting piece is taken without drawing a
    // random number, a rule PickPolygons repeats so that both use up the generator in the same
    // way.
    if (idx < 0) idx = polygonsQueue.size() >= 2 ? Help::Random().Next(static_cast<int>(polygonsQueue.size())) : 0;
    if (idx >= static_cast<int>(polygonsQueue.size())) return false;
    ::Puzzle* flat = puzzle.Get();
    // Only the x scale is read, so the puzzle is taken to be scaled evenly. Without a puzzle the
    // scale is 1 and the piece gets no material.
    const float parentScale = flat ? flat->GetTransform()->LocalScale().x : 1.0f;
    sphere->AddPolygon(polygonsQueue[static_cast<std::size_t>(idx)], maxScale, targetTransform.Get(), parentScale,
                       flat ? flat->Material() : nullptr, isGameplay, -1);
    // Erasing closes the gap and keeps the order of the rest, at a cost that grows with the queue;
    // this is why bulk filling goes through PickPolygons.
    polygonsQueue.erase(polygonsQueue.begin() + idx);
    return true;
}

// The caller supplies the records through `record`, called with places from 0 to count - 1, and
// reads from `taken` which were used. Nothing is removed here, so places stay valid during the
// whole run and each caller tidies its own container afterwards.
template <class RecordAt>
void Gameplay::PickPolygons(bool isGameplay, int count, RecordAt record, std::vector<bool>& taken) {
    // The picks of CreatePolygon(isGameplay, -1) one after another, without closing the gap
    // after every pick: a Fenwick tree over the places counts the records still waiting, so
    // the idx-th of them is found in log n steps.
    std::vector<int> waiting(static_cast<std::size_t>(count) + 1);
    // Node i covers the i & -i places ending at i, and at the start all of them are waiting: node
    // 6 holds 2, node 4 holds 4 and node 5 holds 1.
    for (int i = 1; i <= count; ++i) waiting[static_cast<std::size_t>(i)] = i & -i;
    // Becomes the largest power of two not above count, the first step of the search: 5 gives 4.
    // For a count of 0 it stays 1, but the loop below is then never entered.
    int top = 1;
    while (top * 2 <= count) top *= 2;
    taken.assign(static_cast<std::size_t>(count), false);
    int remaining = count;
    while (remaining > 0) {
        ::SphereObject* sphere = sphereObject.Get();
        // A full or missing sphere ends the run early; the places not reached keep false in
        // `taken` and remain for later.
        if (!sphere || sphere->Count() > MAX_POLYGONS_COUNT - 1) break;
        const int idx = remaining >= 2 ? Help::Random().Next(remaining) : 0;
        // The place of the (idx + 1)-th waiting record, counted from 1.
        int place = 0, left = idx + 1;
        // Walks down to the last place with fewer than idx + 1 waiting records up to it. With 5
        // waiting and idx 2, left is 3: step 4 is refused since 4 is not below 3, step 2 is
        // accepted and leaves 1, step 1 is refused, so place is 2.
        for (int step = top; step > 0; step /= 2) {
            const int next = place + step;
            if (next <= count && waiting[static_cast<std::size_t>(next)] < left) {
                place = next;
                left -= waiting[static_cast<std::size_t>(next)];
            }
        }
        // The wanted record sits one past the place found: 2 becomes 3 in that example, which is
        // record 2 when counted from 0.
        ++place;
        ::Puzzle* flat = puzzle.Get();
        const float parentScale = flat ? flat->GetTransform()->LocalScale().x : 1.0f;
        sphere->AddPolygon(record(place - 1), maxScale, targetTransform.Get(), parentScale, flat ? flat->Material() : nullptr, isGameplay, -1);
        taken[static_cast<std::size_t>(place - 1)] = true;
        // Takes the record out of each node that covers it: for place 3 of 5 these are nodes 3 and
        // 4, and the next one, 8, lies outside the tree.
        for (int i = place; i <= count; i += i & -i) --waiting[static_cast<std::size_t>(i)];
        --remaining;
    }
}

void Gameplay::FillPolygons(bool isGameplay) {
    std::vector<bool> taken;
    // The lambda returns references into the queue, so the queue must not change until the picks
    // are over.
    PickPolygons(isGameplay, static_cast<int>(polygonsQueue.size()),
                 [this](int i) -> const PolygonData& { return polygonsQueue[static_cast<std::size_t>(i)]; }, taken);
    // The queue is compacted once at the end.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (!taken[i]) {
            // Moves a kept record forward over the gaps without changing the order: with places 0
            // and 2 taken out of four, records 1 and 3 move to 0 and 1 and the size becomes 2. The
            // test avoids moving a record onto itself.
            if (kept != i) polygonsQueue[kept] = std::move(polygonsQueue[i]);
            ++kept;
        }
    polygonsQueue.resize(kept);
}

void Gameplay::FillPolygonsFromRecords(bool isGameplay) {
    // Leaves the same queue as RefreshPolygonsQueue followed by FillPolygons would, but copies
    // only the records that found no room on the sphere.
    polygonsQueue.clear();
    if (!data || !data->ArtworkStateData) return;
    // The places RefreshPolygonsQueue would copy, in its order.
    const std::size_t count = std::min(data->ArtworkStateData->Progress.size(), polygonsData.size());
    std::vector<int> places;
    places.reserve(count);
    // Stores positions, not records: for Idx values 3, 0 and 5 the list is 0 and 2, so pick 1
    // reads the record at position 2.
    for (std::size_t i = 0; i < count; ++i)
        if (polygonsData[i].Idx > 0) places.push_back(static_cast<int>(i));
    std::vector<bool> taken;
    PickPolygons(isGameplay, static_cast<int>(places.size()),
                 [&](int i) -> const PolygonData& { return polygonsData[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])]; },
                 taken);
    // Pieces that did not fit are queued in record order, ready for CreatePolygon.
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (!taken[i]) polygonsQueue.push_back(polygonsData[static_cast<std::size_t>(places[i])]);
}

// ---------------------------------------------------------------------------------------
// Completion
// ---------------------------------------------------------------------------------------

void Gameplay::SphereObject_OnPictureAppear() {
    FadeSpriteTo(levelCounterSprite.Get(), 1.0f, levelCounterAvailabilityTime);
    if (TextLabel* counter = levelCounter.Get()) counter->RunTween(std::make_shared<Tween::OpacityTo>(1.0f, levelCounterAvailabilityTime));
}

void Gameplay::SphereObject_OnTargetAchieved(float, int swipeCount) {
    Engine::Ref<Gameplay> self(this);
    // Only the result waits for the short delay. The analytics and the registration below run at
    // once, so the state is saved before the result screen opens.
    Tween::TransformTargetExtension::RunTween(GetTransform(), std::make_shared<Tween::Sequence>(
                                                                  std::make_shared<Tween::Delay>(RESULT_DELAY),
                                                                  std::make_shared<Tween::InvokeAction<>>([self] {
                                                                      if (Gameplay* screen = self.Get()) screen->ShowResult(true);
                                                                  })));
    if (!isSkipButtonPressed) SendMatchFinishAnalytics();
    Engine::Debug::Log("StatisticsManager.Instance.ArtworksCompleteCount++");
    StatisticsManager* statistics = CachedStatisticsManager();
    // Sent before RegisterCompletedImage raises the completed count; afterwards the finish event
    // would carry a number one higher than the start event of the same match.
    if (!statistics->IsTutorialComplete())
        statistics->SendAnalytics(TutorialEventName(statistics->ArtworksCompleteCount(), AnalyticsKeys::EngineAnalytics::TUTORIAL_FINISH_POSTFIX),
                                  {{ParametersKeys::SECONDS_INMATCH, TimeFromMatchStart()}, {ParametersKeys::SWIPE_COUNT, swipeCount}});
    RegisterCompletedImage();
}

void Gameplay::RegisterCompletedImage() {
    if (Engine::SpriteRenderer* sprite = sprite360.Get()) Engine::Object::Destroy(sprite->GetGameObject());
    if (TutorialFinger* finger = tutorialFinger.Get()) finger->StopTutorial(true);
    if (!data || !data->ArtworkData) return;
    ArtworkData* artwork = data->ArtworkData;
    ArtworkStateData& saved = artwork->CachedStateData();
    saved.SetIsComplete(true);
    // A picture finished through the skip button is still complete, but not marked as completed by
    // the player.
    saved.SetIsSelfComplete(!isSkipButtonPressed);
    artwork->isNeedShowUnlockAnimation = true;
    saved.SetIsHardArtwork(isHardArtwork);
    saved.Save();

    // Counts each finish, including restarts and skipped matches, unlike the completed-artworks
    // count below, which leaves both out.
    Player::Instance().FinishedCount += 1;
    if (isSkipUsed)
        if (ArtworksLibrary* library = ArtworksLibrary::Instance()) library->CompleteFirstArtwork(true);

    StatisticsManager* statistics = CachedStatisticsManager();
    AchievementsManager* achievements = AchievementsManager::Instance();
    // A replay must not count the same artwork twice, and a skipped match does not count as
    // solved. This count also feeds the hard-mode share and the tutorial numbering.
    if (!data->isRestarted && !isSkipUsed) {
        if (statistics->ArtworksCompleteCount() == 0 && achievements) achievements->IncreaseAchievement(AchievementType::LevelReached);
        statistics->SetArtworksCompleteCount(statistics->ArtworksCompleteCount() + 1);
    }
    if (achievements) achievements->IncreaseAchievement(AchievementType::LevelReached);
    // Raised after the flags and counters have changed, so subscribers read the new values, and
    // before the preferences are written at the end of this method.
    ArtworkComplete().Invoke();

    if (statistics->ArtworksCompleteCount() != 0)
        Hide360Sprite(false, 2.0f);
    else
        HideTutorial360();
    // The counters go to disk with the artwork's state: a run killed on the result screen must
    // not find the state complete and the tutorial still waiting for it.
    CustomPlayerPrefs::Save();
}

void Gameplay::SendMatchFinishAnalytics() {
    // Completion, the back key, application quit and MatchFinish can all lead here for one match;
    // the sent mark lets just the first through, and a match where skip was used sends none.
    if (isSkipUsed || _isMatchFinishSent) return;
    StatisticsManager* statistics = CachedStatisticsManager();
    if (!statistics) return;
    _isMatchFinishSent = true;
    // The help variant replaces the plain finish event rather than joining it, so a match reports
    // one of the two.
    statistics->SendAnalytics(isHelpUsed ? AnalyticsKeys::UA::MATCH_FINISH_WITH_HELP : AnalyticsKeys::UA::MATCH_FINISH,
                              {{ParametersKeys::MATCH_TYPE, ArtworkName()},
                               {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()},
                               {ParametersKeys::SESSIONS_COUNT, statistics->SessionsCount()},
                               {ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()},
                               {ParametersKeys::HARD_MODE, isHardArtwork},
                               {ParametersKeys::SECONDS_INMATCH, TimeFromMatchStart()}});
}

void Gameplay::MatchFinish() {
    if (!isSkipButtonPressed) SendMatchFinishAnalytics();
}

void Gameplay::ShowResult(bool victory) {
    if (::Puzzle* flat = puzzle.Get()) flat->SetActiveInput(false);
    if (MultiplyLocalized* cloud = magicCloudMultiplyLocalized.Get()) cloud->GetGameObject()->SetActive(false);
    // Without a sphere the lower edge of the picture is taken as 0.
    const float lower = sphereObject ? sphereObject->GetYPositionOfLowerArt() : 0.0f;
    // The result screen is reached only through the registered function, so this class needs no
    // knowledge of it; with none registered nothing opens.
    if (const ResultShower& show = Statics().showResult) show(victory, this, !isGameStarted, lower);
}

void Gameplay::SetSphereShown(bool sphereShown) {
    // Sphere and flat puzzle take turns: one is switched on as the other goes off, so the same
    // picture is not drawn twice.
    if (::SphereObject* sphere = sphereObject.Get())
        if (Engine::Transform* turning = sphere->SphereTransform()) turning->GetGameObject()->SetActive(sphereShown);
    if (::Puzzle* flat = puzzle.Get()) flat->GetGameObject()->SetActive(!sphereShown);
}

void Gameplay::ResultCollectAnimation_OnStateChanged(CollectAnimationState state) {
    // The flat picture is on show in PrepareShake and Finish; in the remaining states the turning
    // sphere is.
    SetSphereShown(state != CollectAnimationState::PrepareShake && state != CollectAnimationState::Finish);
}

void Gameplay::SphereObject_OnResultAnimationEnded() { PlayHighlight(); }

void Gameplay::PlayHighlight() {
    // The flat puzzle has to be active before it is filled and its wave starts, so the switch
    // comes first.
    SetSphereShown(false);
    if (::Puzzle* flat = puzzle.Get()) {
        flat->Fill(false);
        flat->InvokeWave(0);
    }
}

// ---------------------------------------------------------------------------------------
// Leaving
// ---------------------------------------------------------------------------------------

void Gameplay::HideSphere(bool, std::function<void()>) {
    SphereSettings* settings = CachedSphereSettings();
    // One duration times the whole exit. With 1 second and a fade delay of 0.5, the picture fades
    // from 0 to 1, the closing animation begins at 0.5 and the next scene is requested at 1.
    const float out = settings->OutAnimationTime();
    // The picture fades when it is on show; a match left before its completion has none.
    if (::Puzzle* flat = puzzle.Get(); flat && flat->GetGameObject()->ActiveInHierarchy())
        flat->FadeOut(out, std::make_shared<Engine::AnimationCurve>(settings->FadeOutCurve()));
    StartNewGame(out);
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action::Keyed(this, [] {
                                           if (Game* game = Game::Instance()) game->CloseAnimation({}, true);
                                       }),
                                       out * settings->SwitchScreenFadeDelay());
}

void Gameplay::Exit(bool) { HideSphere(false); }

void Gameplay::StartNewGame(float delay) {
    // Blocks input at once, not after the delay, so the player cannot act on a screen that is
    // leaving. SwitchToNextMatch gives touch back.
    if (Game* game = Game::Instance()) game->SetActiveTouch(false);
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->CallMethodWithDelay(this, Scheduler::Action(this, &Gameplay::SwitchToNextMatch), delay);
}

void Gameplay::SwitchToNextMatch() {
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    if (!library) throw std::logic_error("Gameplay: no artwork catalogue for the next match");
    // Asked when the delay is over, so it sees counters already updated by the finished match: the
    // one that completes the tutorial is followed by an artwork from the sequence.
    std::unique_ptr<GameplayData> next =
        CachedStatisticsManager()->IsTutorialComplete() ? library->GetFirstArtworkFromSequence() : library->GetTutorialGameplayData();
    if (!next) throw std::logic_error("Gameplay: the catalogue has no artwork for the next match");
    // The unique pointer is turned into a shared one because the scene transition carries the
    // record in a std::any, which needs a copyable value.
    OpenMatchScene(GetGameObject()->GetScene(), std::shared_ptr<GameplayData>(std::move(next)),
                   Cairn::SceneLoadedHandler([](Engine::Scene) {
                       // Touch returns in the animation's completion callback, so input stays
                       // blocked until the new match is fully uncovered.
                       if (Game* game = Game::Instance()) game->OpenAnimation([] {
                           if (Game* root = Game::Instance()) root->SetActiveTouch(true);
                       });
                   }));
}

void Gameplay::ResultScreen_OnResultHideBegin(bool) { HideSphere(false); }

void Gameplay::BackButtonPressed() {
    StatisticsManager* statistics = CachedStatisticsManager();
    // During the tutorial the back key does nothing at all: no count, no analytics and no leaving.
    if (!statistics->IsTutorialComplete()) return;
    if (isGameStarted && data && data->ArtworkData) {
        ArtworkStateData& saved = data->ArtworkData->CachedStateData();
        if (!saved.IsComplete()) {
            // The comparison is strict, so exactly 20 seconds of play is not enough, and a missing
            // sphere skips the step.
            if (sphereObject && sphereObject->CurrentPlayTime() > HARD_FLAG_PLAY_TIME && isHardArtwork) {
                saved.SetIsHardArtwork(true);
                saved.Save();
            }
            // Counts only matches left unfinished; going back from a completed artwork is not
            // added.
            statistics->SetBackButtonPressedCount(statistics->BackButtonPressedCount() + 1);
        }
    }
    if (!isSkipButtonPressed) SendMatchFinishAnalytics();
    // A registered road takes over the leaving, gets the scene to close and has touch switched off
    // first. Without one, back behaves like a finished match and moves on to the next artwork.
    if (const BackRoad& road = Statics().backRoad) {
        if (Game* game = Game::Instance()) game->SetActiveTouch(false);
        road(GetGameObject()->GetScene());
        return;
    }
    HideSphere(false);
}

// ---------------------------------------------------------------------------------------
// Scene roots
// ---------------------------------------------------------------------------------------

void Gameplay::AnimateIn(std::function<void()> onCompleted) {
    // The transition is told first that the screen is in, and only then do subscribers hear of it,
    // so they do not run in the middle of the entry.
    if (onCompleted) onCompleted();
    OnGamePlayShown().Invoke();
}

void Gameplay::AnimateOut(std::function<void()> onCompleted) {
    // The scene is unloaded on a later frame, the one that also builds the next match: the
    // sphere with its thousands of pieces goes ahead of it, at the end of the next frame
    // (this one has drawn them already), so neither frame frees them on top of its own work.
    if (::SphereObject* sphere = sphereObject.Get()) Engine::Object::Destroy(sphere->GetGameObject(), LEAVING_SPHERE_DESTROY_DELAY);
    // Nothing reads the pieces' records once the screen leaves: they are freed now rather than
    // with the screen, on the frame that builds the next match.
    std::vector<PolygonData>().swap(polygonsData);
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity
    // until the screen is destroyed.
    std::vector<PolygonData>().swap(polygonsQueue);
    // Called last and within the same call, because the transition may go on to unload this scene
    // as soon as it hears back.
    if (onCompleted) onCompleted();
}

void Gameplay::AnimateInRectTransform(std::function<void()> onCompleted) {
    // There is nothing to animate, but the callback must still be called, or whoever waits for it
    // would never go on. The same holds for the method below.
    if (onCompleted) onCompleted();
}

void Gameplay::AnimateOutRectTransform(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}
