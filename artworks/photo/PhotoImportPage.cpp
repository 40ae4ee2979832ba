/*
 * Shows a page that turns a picture file into a puzzle preview and starts a match with it. Open
 * hands a path to the new scene, OnLoaded starts GetTexture, and that puts the centred square of
 * the picture into a working texture and requests generation. Update then feeds the texture and
 * slider level to a background job and CollectRun moves its output into the preview mesh.
 * StartGameplay saves that mesh and gives it to the match, after which the page may neither change
 * nor destroy it.
 */
#include "artworks/photo/PhotoImportPage.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/GameplayData.h"
#include "artworks/photo/GeometryHelper.h"
#include "artworks/photo/PhotoArtwork.h"
#include "artworks/photo/PhotoDecoder.h"
#include "artworks/photo/PuzzleGenerator.h"
#include "artworks/textures/TexHelper.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/io/FileSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/SceneManager.h"
#include "framework/host/DisplayNotch.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "platform/vibration/Haptic.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/savedata/Player.h"
#include "ui/MaterialCopies.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

// The artworks of photo puzzles started from a page. The match reads its artwork through a
// plain pointer and outlives the page, so the records are kept for the rest of the run.
struct PhotoArtworks {
    // Held through unique_ptr so that a record keeps its address when the vector grows; matches
    // already running point at it.
    std::vector<std::unique_ptr<ArtworkData>> records;
};

// The match starter the match screen registered for this run.
struct PhotoMatchStarter {
    // Empty until SetMatchStarter is called; StartGameplay tests it before calling.
    PhotoImportPage::MatchStarter start;
};

// The pages alive, newest last.
struct OpenPages {
    // Entries are references that can outlive their page; Current drops the dead ones.
    std::vector<Engine::Ref<PhotoImportPage>> pages;
};

// The picture in the file at `path`, read as a plain local file, or none with the reason.
std::optional<PhotoImport::PictureData> ReadPicture(const std::string& path, std::string& problem) {
    // Refuses "://" anywhere in the text, but "file:" only at its start, so a local name with
    // "file:" further in still passes.
    if (path.find("://") != std::string::npos || path.rfind("file:", 0) == 0) {
        problem = "it is an address, not a local file";
        return std::nullopt;
    }
    const std::optional<std::string> file = Engine::Files::CanonicalPath(path, problem);
    if (!file) return std::nullopt;
    if (!Engine::Files::Exists(*file)) {
        problem = "it is not a regular file";
        return std::nullopt;
    }
    // The size is asked for before reading, so an oversized file is refused without being loaded
    // into memory.
    const std::optional<std::uint64_t> size = Engine::Files::FileSize(*file);
    if (!size) {
        problem = Engine::Files::LastError();
        return std::nullopt;
    }
    if (*size > PhotoImport::PhotoDecoder::MAX_FILE_BYTES) {
        problem = Engine::Format("the file has {0} bytes, more than the {1} a picture may have", *size,
                                 PhotoImport::PhotoDecoder::MAX_FILE_BYTES);
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAllBytes(*file);
    if (!bytes) {
        problem = Engine::Files::LastError();
        return std::nullopt;
    }
    return PhotoImport::PhotoDecoder::Decode(std::span<const std::uint8_t>(*bytes), problem);
}

// ---- the scene ----

// Captions on the light button frames.
const Engine::Color kCaptionColor(0.15f, 0.15f, 0.25f, 1.0f);
constexpr const char* kFont = "Fonts/PT_Sans-Bold";

// A centred label of the page's font.
TextLabel* MakeLabel(Engine::GameObject& object, int size, const Engine::Color& color) {
    auto* label = object.AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(kFont));
    label->SetFontSize(size);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    label->SetColor(color);
    return label;
}

Engine::GameObject* Child(Engine::Transform* parent, const char* name, const Engine::Vector3& at) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    // Set after the parent, since the position is meant in the parent's space.
    object->GetTransform()->SetLocalPosition(at);
    return object;
}

// A button of 240 by 120 units drawn as a frame with its caption.
Button* MakeButton(Engine::Transform* parent, const char* name, const Engine::Vector3& at, const char* caption) {
    // One size serves both the collider and the drawn frame, so the area that reacts matches the
    // area that is seen.
    constexpr Engine::Vector2 size(240.0f, 120.0f);
    Engine::GameObject* object = Child(parent, name, at);
    object->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    Engine::GameObject* frame = Child(object->GetTransform(), "Frame", Engine::Vector3(0.0f, 0.0f, 0.1f));
    // Without the sprite the button still gets its collider and caption and can be pressed.
    if (Engine::Sprite* sprite = Ui::WidgetSprite("frame")) {
        frame->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
        const Engine::Vector3 native = sprite->Bounds().Size();
        // Stretches the frame to the button whatever the sprite's own size: a native 60x60 gets a
        // scale of 4 by 2. The test avoids a division by zero.
        if (native.x > 0.0f && native.y > 0.0f) frame->GetTransform()->SetLocalScale(Engine::Vector3(size.x / native.x, size.y / native.y, 1.0f));
    }
    Engine::GameObject* text = Child(object->GetTransform(), "Caption", Engine::Vector3());
    MakeLabel(*text, 44, kCaptionColor)->SetText(caption);
    return object->AddComponent<Button>();
}

// The page is laid out in the 1080 x 1920 units of the screens' reference resolution; its
// root canvas, placed on the world camera when the page starts, scales that layout to the
// screen, so the preview, the slider and the buttons are drawn and hit where they are laid out.
void BuildScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI(PhotoImportPage::SCENE_NAME);
    // Awake reads the slider, the two roots and the preview renderer, so the root stays inactive
    // until all of them are assigned and is switched on as the last step.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* page = root->AddComponent<PhotoImportPage>();
    page->Reset();
    Engine::Transform* top = root->GetTransform();

    Engine::GameObject* view = Child(top, "PuzzleView", Engine::Vector3(0.0f, 200.0f, 0.0f));
    page->PuzzleViewFilter = view->AddComponent<Engine::MeshFilter>();
    auto* renderer = view->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(MaterialCopies::Instantiate(PhotoImportPage::PREVIEW_MATERIAL));
    page->PuzzleViewRender = renderer;

    Engine::GameObject* buttons = Child(top, "ButtonsRoot", Engine::Vector3(0.0f, -700.0f, 0.0f));
    Engine::Transform* row = buttons->GetTransform();
    page->ButtonsRoot = row;
    page->FromGalleryButton = MakeButton(row, "FromGalleryButton", Engine::Vector3(-330.0f, 0.0f, 0.0f), "Gallery");
    page->CaptureButton = MakeButton(row, "CaptureButton", Engine::Vector3(0.0f, -150.0f, 0.0f), "Capture");
    page->SwitchCameraButton = MakeButton(row, "SwitchCameraButton", Engine::Vector3(330.0f, 0.0f, 0.0f), "Camera");
    // The start of the match: the page leaves the choice of its control to the scene.
    Button* start = MakeButton(row, "StartButton", Engine::Vector3(0.0f, 0.0f, 0.0f), "");
    // The handler keeps a checked reference instead of the raw pointer, so a press that comes
    // after the page is gone does nothing.
    Engine::Ref<PhotoImportPage> pageRef(page);
    start->OnPressed.Add([pageRef](Button*, const EventArgs&) {
        if (PhotoImportPage* target = pageRef.Get()) target->StartGameplay();
    });
    Engine::GameObject* ok = Child(start->GetTransform(), "OkLabel", Engine::Vector3(0.0f, 0.0f, -0.1f));
    MakeLabel(*ok, 60, kCaptionColor)->SetText("OK");
    page->OkLabel = ok;

    Engine::GameObject* sliderRoot = Child(top, "SliderRoot", Engine::Vector3(0.0f, -430.0f, 0.0f));
    page->SliderRoot = sliderRoot->GetTransform();
    Engine::GameObject* track = Child(sliderRoot->GetTransform(), "Track", Engine::Vector3(0.0f, 0.0f, 0.1f));
    if (Engine::Sprite* sprite = Ui::WidgetSprite("frame")) {
        track->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
        const Engine::Vector3 native = sprite->Bounds().Size();
        if (native.x > 0.0f && native.y > 0.0f)
            track->GetTransform()->SetLocalScale(Engine::Vector3(Slider::LENGTH / native.x, 16.0f / native.y, 1.0f));
    }
    Engine::GameObject* knob = Child(sliderRoot->GetTransform(), "Knob", Engine::Vector3());
    knob->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(120.0f, 120.0f));
    if (Engine::Sprite* sprite = Ui::WidgetSprite("dot")) {
        knob->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
        const Engine::Vector3 native = sprite->Bounds().Size();
        // Both axes use the width's ratio, which keeps the dot's proportions: a native width of 40
        // gives a scale of 2.
        if (native.x > 0.0f) knob->GetTransform()->SetLocalScale(Engine::Vector3(80.0f / native.x, 80.0f / native.x, 1.0f));
    }
    auto* gesture = knob->AddComponent<Engine::TransformGesture>();
    gesture->SetType(Engine::TransformType::Translation);
    auto* slider = knob->AddComponent<Slider>();
    // The slider is given the gesture on its own knob, which must be in place before the root is
    // activated.
    slider->_gesture = gesture;
    page->LevelSlider = slider;

    Engine::GameObject* message = Child(top, "Message", Engine::Vector3(0.0f, 860.0f, 0.0f));
    page->MessageLabel = MakeLabel(*message, 40, Engine::Color(1.0f, 0.85f, 0.4f, 1.0f));
    page->MessageLabel->SetMaxWidth(1000);

    root->SetActive(true);
}

} // namespace

// ---- scene and entry ----

void PhotoImportPage::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildScene); }

void PhotoImportPage::Open(const std::string& path) {
    Cairn::SceneManager* manager = Cairn::SceneManager::Instance();
    if (!manager) {
        Engine::Debug::LogError("Photo Import: no scene manager to open the page with");
        return;
    }
    // The path travels as a std::string inside the any. OnLoaded casts to exactly that type, so
    // another string type put here would be ignored there.
    manager->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(SCENE_NAME, std::any(path)));
}

PhotoImportPage* PhotoImportPage::Current() {
    std::vector<Engine::Ref<PhotoImportPage>>& pages = Engine::ServiceState<OpenPages>().pages;
    // Dead references go first, so the last entry left is the newest living page.
    std::erase_if(pages, [](const Engine::Ref<PhotoImportPage>& page) { return !page; });
    return pages.empty() ? nullptr : pages.back().Get();
}

void PhotoImportPage::OnLoaded(const std::any& data) {
    if (const auto* path = std::any_cast<std::string>(&data)) {
        // GetTexture takes its path by value because it goes on running in later frames, when
        // `data` may no longer exist.
        StartCoroutine(GetTexture(*path, [this](bool read) { _pictureFailed = !read; }));
    }
}

void PhotoImportPage::AnimateIn(std::function<void()> onCompleted) {
    // There is no animation to play, so completion is reported within the call.
    if (onCompleted) onCompleted();
}

void PhotoImportPage::AnimateOut(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}

// ---- lifecycle ----

void PhotoImportPage::Awake() {
    Engine::ServiceState<OpenPages>().pages.emplace_back(this);
    if (Engine::Material* material = PreviewMaterial()) material->SetFloat(FILLED, 1.0f);
    if (Slider* slider = LevelSlider.Get()) {
        // The stored level is set before the handler is attached, so restoring it does not pass
        // through OnSliderValueChanged and write it back.
        slider->SetValue(Player::Instance().ImportLevel);
        slider->ValueChanged().Add({this, &PhotoImportPage::OnSliderValueChanged});
        // Remembered so that OnDestroy detaches only a handler that was attached.
        _subscribed = true;
    }
    if (Cairn::DisplayNotch::IsExist()) {
        // On a screen with a notch the buttons move down 100 units and the slider 50.
        if (Engine::Transform* buttons = ButtonsRoot.Get()) buttons->Translate(Engine::Vector3(0.0f, -100.0f, 0.0f), Engine::Space::Self);
        if (Engine::Transform* slider = SliderRoot.Get()) slider->Translate(Engine::Vector3(0.0f, -50.0f, 0.0f), Engine::Space::Self);
    }
}

void PhotoImportPage::Start() {
    SceneScreen::Start();
    if (Button* gallery = FromGalleryButton.Get()) gallery->OnPressed.Add({this, &PhotoImportPage::OnGalleryButtonPressed});
    if (Button* capture = CaptureButton.Get()) capture->OnPressed.Add({this, &PhotoImportPage::OnCaptureButtonPressed});
}

void PhotoImportPage::OnDestroy() {
    // The job cancels a running generation and joins its worker before it goes.
    _meshGenJob.reset();
    // The slider and buttons may already be gone during teardown, hence the test of each reference
    // before its handler is removed.
    if (Slider* slider = LevelSlider.Get(); slider && _subscribed) slider->ValueChanged().Remove({this, &PhotoImportPage::OnSliderValueChanged});
    if (Button* gallery = FromGalleryButton.Get()) gallery->OnPressed.Remove({this, &PhotoImportPage::OnGalleryButtonPressed});
    if (Button* capture = CaptureButton.Get()) capture->OnPressed.Remove({this, &PhotoImportPage::OnCaptureButtonPressed});
    if (_texture) Engine::Object::Destroy(_texture.Get());
    // After a hand-over the match uses this mesh, so destroying it here would take it away from a
    // running game.
    if (_mesh && !_meshHandedOver) Engine::Object::Destroy(_mesh.Get());
}

// ---- the picture ----

Engine::Routine PhotoImportPage::GetTexture(std::string path, std::function<void(bool)> callback) {
    // No path counts as a failed read, answered at once and without a message on the page.
    if (path.empty()) {
        if (callback) callback(false);
        co_return;
    }
    std::string problem;
    // Reading and decoding finish before the wait below, so only the result has to live on in the
    // coroutine.
    std::optional<PhotoImport::PictureData> picture = ReadPicture(path, problem);
    // The picture arrives on a later frame, as a request's answer does.
    co_await Engine::NextFrame();

    bool result = false;
    if (!picture) {
        ShowProblem(Engine::Format("Photo Import: can't read the picture '{0}': {1}", path, problem));
    } else if (std::min(picture->Width, picture->Height) < MinPictureSide()) {
        ShowProblem(Engine::Format("Photo Import: the picture '{0}' is {1}x{2} pixels, too small to cut into a puzzle: "
                                   "it needs at least {3}x{3}",
                                   path, picture->Width, picture->Height, MinPictureSide()));
    } else {
        // The puzzle is cut from a square, so the shorter side decides its size.
        const int side = std::min(picture->Width, picture->Height);
        Engine::Texture2D* texture = _texture.Get();
        if (!TexHelper::PrepareTmpTexture(texture, side)) {
            ShowProblem(Engine::Format("Photo Import: can't make a {0} x {0} working picture", side));
        } else {
            // Stored only after success; a failed preparation does not assign `_texture`.
            _texture = texture;
            // The centred square, rows from the bottom as in the picture.
            const int x0 = (picture->Width - side) / 2;
            // A 1000x600 picture gives side 600, x0 = 200 and y0 = 0. An odd remainder rounds
            // down, leaving the extra pixel on the far side.
            const int y0 = (picture->Height - side) / 2;
            std::vector<Engine::Color32> square(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
            for (int r = 0; r < side; ++r) {
                const auto from = picture->Colors.begin() + static_cast<std::ptrdiff_t>((y0 + r) * picture->Width + x0);
                std::copy(from, from + side, square.begin() + static_cast<std::ptrdiff_t>(r) * side);
            }
            texture->SetPixels32(std::span<const Engine::Color32>(square));
            texture->Apply();
            // Comes after the pixels are in the texture, because the next Update copies its input
            // from there.
            InvokeMeshGeneration();
            result = true;
        }
    }
    if (callback) callback(result);
}

// ---- generation ----

void PhotoImportPage::InvokeMeshGeneration() {
    // A cycle is already going. Clearing the flag makes it do one more run after the current one,
    // and that run picks up the new texture, so no second job is needed.
    if (_generationActive) {
        _termimnateGenerationCycle = false;
        return;
    }
    // Mesh and job are made on first use and kept for later cycles.
    if (!_mesh) {
        _mesh = Engine::Mesh::Create("PhotoImport");
        _mesh->MarkDynamic();
    }
    if (!_meshGenJob) {
        _meshGenJob = std::make_unique<PhotoImport::TriangulationJob>();
        _meshGenJob->Start();
    }
    // The flag is not touched here. A finished cycle leaves it set, so a new one then does a
    // single run unless the caller clears the flag first, as CameraCallback does.
    _generationActive = true;
}

void PhotoImportPage::Update() {
    // Does one step per frame: either fill the input and signal the worker, or check whether the
    // signalled run has finished.
    if (!_generationActive || !_texture || !_meshGenJob) return;
    if (!_waitingForJob) {
        // The input is filled only while no run is out, so the page does not write to it while
        // waiting for a result.
        PhotoImport::PictureData& input = _meshGenJob->Input();
        input.Colors = _texture->GetPixels32();
        input.Width = _texture->Width();
        input.Height = _texture->Height();
        const Slider* slider = LevelSlider.Get();
        // The level is fixed for a run at this point; moving the slider later affects the next
        // run.
        input.LOD = slider ? slider->Value() : Player::Instance().ImportLevel;
        // If the job does not accept the run, `_waitingForJob` stays false and the next frame
        // fills the input and tries again.
        if (_meshGenJob->Go()) {
            _waitingForJob = true;
            ++_runsSignalled;
        }
        return;
    }
    if (_meshGenJob->IsDone()) CollectRun();
}

void PhotoImportPage::CollectRun() {
    _waitingForJob = false;
    // Once a match is being started the output is ignored, since applying it would alter the mesh
    // that was saved and handed over.
    if (!_terminateJob) {
        if (_meshGenJob->Failed()) {
            ShowProblem("Photo Import: the puzzle could not be made: " + _meshGenJob->FailureMessage());
        } else {
            const PhotoImport::PuzzleMeshData data = _meshGenJob->TakeOutput();
            // A run that made nothing leaves the preview as it was.
            if (!data.Empty()) {
                Engine::Mesh& mesh = *_mesh;
                PhotoImport::PuzzleGenerator::ApplyMeshData(mesh, data);
                // The fresh data brings its own scale, so each applied run has to be fitted to the
                // preview size again.
                GeometryHelper::RescaleMesh(mesh, PREVIEW_SIZE);
                if (Engine::MeshFilter* filter = PuzzleViewFilter.Get()) filter->SetSharedMesh(&mesh);
                // Three vertices make one polygon: 300 vertices are reported to the material as
                // 100.
                if (Engine::Material* material = PreviewMaterial())
                    material->SetFloat(NUMBER_OF_POLYGONS, static_cast<float>(mesh.VertexCount() / 3));
                // A good result removes the message of an earlier failure.
                ShowProblem({});
            }
        }
    }
    // A cycle begun with the flag clear runs twice, one begun with it set once.
    if (_termimnateGenerationCycle) _generationActive = false;
    else _termimnateGenerationCycle = true;
}

void PhotoImportPage::CameraCallback(Cairn::NativePermissionStatus status) {
    // Both refusals end here without a message; other statuses go on to generate.
    if (status == Cairn::NativePermissionStatus::Unauthorized || status == Cairn::NativePermissionStatus::Denied) return;
    // Cleared before the request, so a cycle that starts here does two runs.
    _termimnateGenerationCycle = false;
    InvokeMeshGeneration();
}

// Only stores the level and starts no run; a cycle that is still going reads the slider at its
// next run.
void PhotoImportPage::OnSliderValueChanged(float value) { Player::Instance().ImportLevel = value; }

void PhotoImportPage::OnGalleryButtonPressed(Button*, const EventArgs&) { Korrimond::Haptic::DoLight(); }

// ---- the match ----

void PhotoImportPage::SetMatchStarter(MatchStarter starter) { Engine::ServiceState<PhotoMatchStarter>().start = std::move(starter); }

bool PhotoImportPage::StartGameplay() {
    // One match per page: a second tap while the page fades out saves and loads nothing more.
    if (_meshHandedOver) return false;
    Engine::Mesh* mesh = _mesh.Get();
    // The mesh exists from the first request on but stays empty until a run delivers something, so
    // both cases have to be tested.
    if (!mesh || mesh->VertexCount() == 0) {
        Engine::Debug::LogError("Photo Import: Trying to start game without a mesh!", this);
        return false;
    }
    // Both flags are set before saving: the cycle ends with its current run, and that run's output
    // is dropped. The file and the match therefore hold the same mesh.
    _termimnateGenerationCycle = true;
    _terminateJob = true;
    const std::optional<std::string> name = PhotoArtwork::Save(*mesh);
    if (!name) {
        // The page stays as it was; later runs reach the preview again.
        _terminateJob = false;
        ShowProblem("Photo Import: the puzzle could not be saved, so the match was not started");
        return false;
    }
    // The mesh takes the name of its file before the artwork receives it, which ties the match to
    // the saved puzzle.
    mesh->SetName(*name);
    std::vector<std::unique_ptr<ArtworkData>>& kept = Engine::ServiceState<PhotoArtworks>().records;
    kept.push_back(std::make_unique<ArtworkData>());
    // The record belongs to the kept list; the match data gets only the pointer.
    ArtworkData* artwork = kept.back().get();
    artwork->SetMesh(mesh);

    auto data = std::make_shared<GameplayData>();
    data->ArtworkData = artwork;
    data->ArtworkStateData = std::shared_ptr<ArtworkStateData>(ArtworkStateData::Create(artwork->Name(), mesh));
    // Set before the starter is called, so that if the page is torn down from there on, OnDestroy
    // already leaves the mesh alone.
    _meshHandedOver = true;
    // With no starter registered the puzzle is still saved and handed over, and the answer is
    // true.
    if (const MatchStarter& start = Engine::ServiceState<PhotoMatchStarter>().start) start(GetGameObject()->GetScene(), std::move(data));
    return true;
}

// ---- helpers ----

int PhotoImportPage::MinPictureSide() { return PhotoImport::PuzzleGenerator::EdgePointsFor(1.0f); }

// An empty text clears the label and the stored problem without a log entry.
void PhotoImportPage::ShowProblem(const std::string& text) {
    _problem = text;
    if (!text.empty()) Engine::Debug::LogError(text);
    if (TextLabel* label = MessageLabel.Get()) label->SetText(text);
}

Engine::Material* PhotoImportPage::PreviewMaterial() {
    Engine::MeshRenderer* renderer = PuzzleViewRender.Get();
    // Null when the preview renderer is gone, so callers test the result before setting values.
    return renderer ? renderer->Material() : nullptr;
}
