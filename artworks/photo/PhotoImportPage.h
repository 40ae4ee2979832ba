// The photo import page: the screen on which a player's picture becomes a puzzle. It reads
// the picture, crops it to a square, lets the triangulation job turn it into a coloured
// triangle mesh on a worker thread, shows that mesh as a flat preview at the level of detail
// of its slider, and finally saves the mesh as a photo puzzle file and starts a match with it.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "artworks/photo/TriangulationJob.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/host/NativePermission.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"
#include "ui/Button.h"
#include "ui/EventArgs.h"
#include "ui/Slider.h"

class TextLabel;
struct GameplayData;

// The root component of the scene "PhotoImport". The scene's record, when it holds a
// std::string, is the path of the picture to open (the desktop's stand-in for the device's
// picture picker); GetTexture takes any other picture.
class PhotoImportPage : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    // What the page is showing; it stays NotInited (the camera states are never entered).
    enum class StateType { NotInited = 0, Camera = 1, Gallery = 2, Captured = 3 };

    static constexpr const char* SCENE_NAME = "PhotoImport";
    // The larger side of the preview mesh, in units.
    static constexpr float PREVIEW_SIZE = 1082.0f;
    // Shader values of the preview's material.
    static constexpr const char* FILLED = "_Filled";
    static constexpr const char* NUMBER_OF_POLYGONS = "_NumberOfPolygons";
    // The material of the preview made by the scene builder.
    static constexpr const char* PREVIEW_MATERIAL = "Materials/PhotoPreview";

    // ---- scene objects (set by the scene builder) ----

    Engine::Ref<Engine::MeshRenderer> PuzzleViewRender;
    Engine::Ref<Engine::MeshFilter> PuzzleViewFilter;
    Engine::Ref<Engine::Transform> ButtonsRoot;
    Engine::Ref<Button> FromGalleryButton;
    // The page does not listen to it.
    Engine::Ref<Button> SwitchCameraButton;
    Engine::Ref<Button> CaptureButton;
    // Not used by the page.
    Engine::Ref<Engine::GameObject> OkLabel;
    Engine::Ref<Engine::Transform> SliderRoot;
    Engine::Ref<Slider> LevelSlider;
    // Shows what went wrong (a picture that cannot be read, a failed generation or save);
    // may be absent.
    Engine::Ref<TextLabel> MessageLabel;

    // ---- operations ----

    // Registers the scene "PhotoImport" in the current runtime (game layer start-up).
    static void RegisterScene();
    // What starts a match on a record from the scene it replaces (the match screen registers
    // it at start-up); StartGameplay hands its puzzle over through it.
    using MatchStarter = std::function<void(Engine::Scene from, std::shared_ptr<GameplayData> data)>;
    static void SetMatchStarter(MatchStarter starter);
    // Opens the page on the picture at `path` through the framework's scene manager.
    static void Open(const std::string& path);
    // The newest page whose scene is alive, or null.
    static PhotoImportPage* Current();

    StateType State() const { return _state; }
    // Writing the state does nothing.
    void SetState(StateType, bool force = false) { (void)force; }

    // The shorter side a picture needs at least: the generator's finest grid cuts the square
    // into this many blocks a side, and each block needs a pixel of its own, or the puzzle
    // comes out of one colour and is solved at any angle.
    static int MinPictureSide();

    // Reads the picture file at `path` into the square working texture and starts a
    // generation; calls `callback` (when given) with whether it did. The path is a plain
    // local file: addresses with a scheme ("file://", "http://") are refused, the path is
    // made canonical, and it must name a regular file of at most PhotoDecoder::MAX_FILE_BYTES
    // whose picture passes the decoder's size limits before any pixel is decoded; a picture
    // whose shorter side is below MinPictureSide() is refused with its size. A refusal is
    // logged and shown, and nothing else changes.
    Engine::Routine GetTexture(std::string path, std::function<void(bool)> callback);

    // Starts a generation cycle (two runs, the second reading the slider then), or, while
    // one runs, extends it by one run.
    void InvokeMeshGeneration();
    // Whether the working texture exists.
    bool Shot() const { return static_cast<bool>(_texture); }
    // Any answer other than Unauthorized and Denied starts a generation.
    void CameraCallback(Cairn::NativePermissionStatus status);
    // The running cycle ends after the run being collected.
    void StopCamera() { _termimnateGenerationCycle = true; }
    // Stores the level as the player's import level; the next run reads the slider.
    void OnSliderValueChanged(float value);
    // Plays the light haptic.
    void OnGalleryButtonPressed(Button* sender, const EventArgs& args);
    void OnCaptureButtonPressed(Button*, const EventArgs&) {}
    void OnSwitchButtonPressed(Button*, const EventArgs&) {}
    void OnCameraTextureReady() {}

    // Saves the preview mesh as a photo puzzle and starts a match with it; true when the
    // match was asked for. Without a mesh holding a triangle it logs "Photo Import: Trying to
    // start game without a mesh!" and does nothing. When the puzzle file cannot be written
    // nothing starts: the page stays, shows why, and keeps generating as before. Once a match
    // has been asked for, later calls (a second tap during the close fade) do nothing.
    bool StartGameplay();

    // ---- what the page is doing (for the desktop's autoplay and the tests) ----

    // A generation cycle is running.
    bool IsGenerating() const { return _generationActive; }
    // The preview mesh, or null before the first generation.
    Engine::Mesh* PreviewMesh() const { return _mesh.Get(); }
    Engine::Texture2D* WorkingTexture() const { return _texture.Get(); }
    // The runs signalled to the job so far.
    int RunsSignalled() const { return _runsSignalled; }
    // The last problem shown (a picture that could not be read, a failed run or save), or
    // empty.
    const std::string& Problem() const { return _problem; }
    // The picture given with the page's scene record could not be read (the desktop's
    // autoplay ends on it).
    bool PictureFailed() const { return _pictureFailed; }

    // ---- ISelfAnimatible: the page has no animation of its own ----
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;
    void OnLoaded(const std::any& data) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Logs `text` as an error and shows it.
    void ShowProblem(const std::string& text);
    Engine::Material* PreviewMaterial();
    void CollectRun();

    Engine::Ref<Engine::Texture2D> _texture;
    Engine::Ref<Engine::Mesh> _mesh;
    StateType _state = StateType::NotInited;
    std::unique_ptr<PhotoImport::TriangulationJob> _meshGenJob;
    bool _generationActive = false;
    bool _waitingForJob = false;
    bool _termimnateGenerationCycle = false;
    bool _terminateJob = false;
    // The mesh went into a match and is no longer the page's to destroy; the page starts no
    // other match.
    bool _meshHandedOver = false;
    int _runsSignalled = 0;
    std::string _problem;
    bool _pictureFailed = false;
    bool _subscribed = false;
};
