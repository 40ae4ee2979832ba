// The photo import page: a picture file is read as a plain local file within size limits,
// cropped to its centred square, turned into a triangle mesh on the job's worker and shown
// as a scaled preview; the slider's level is stored and read by the next run; starting the
// match saves the puzzle file first and stays on the page when that fails; and the page can
// go away while its worker runs. Waits for the worker are bounded, never sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "artworks/photo/PhotoArtwork.h"
#include "artworks/photo/PhotoDecoder.h"
#include "artworks/photo/PhotoImportPage.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "storage/StorageEngineFixture.h"
#include "support/BoundedWait.h"
#include "ui/TextLabel.h"

using Engine::Files;

namespace {

// A picture with edges: a dark disc and a light bar on a colour gradient; pixel (x, y) is
// also recognisable by its colour where `marked` asks for it (red x % 256, green x / 256,
// blue y % 256).
std::unique_ptr<Engine::Texture2D> Picture(int width, int height, bool marked = false) {
    auto texture = std::make_unique<Engine::Texture2D>(width, height);
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Engine::Color32 c(static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)), 120,
                              static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1)), 255);
            const float dx = static_cast<float>(x - width / 3), dy = static_cast<float>(y - height / 2);
            if (dx * dx + dy * dy < static_cast<float>(width * width) / 36.0f) c = Engine::Color32(20, 20, 40, 255);
            if (x > width * 2 / 3 && x < width * 3 / 4) c = Engine::Color32(250, 250, 230, 255);
            if (marked) c = Engine::Color32(static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256), static_cast<std::uint8_t>(y % 256), 255);
            pixels[static_cast<std::size_t>(y * width + x)] = c;
        }
    texture->SetPixels32(std::span<const Engine::Color32>(pixels));
    return texture;
}

class PhotoImportPageTest : public StorageTesting::StorageEngineFixture {
protected:
    PhotoImportPageTest() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        core->AddComponent<Game>();
        harness->Step(2);
        PhotoImportPage::RegisterScene();
        Gameplay::RegisterScene();
        pictures = folder.Root() / "pictures";
        std::filesystem::create_directories(pictures);
    }

    // A PNG file of Picture(width, height) under the pictures folder.
    std::string WritePicture(const std::string& name, int width, int height, bool marked = false) {
        const std::unique_ptr<Engine::Texture2D> texture = Picture(width, height, marked);
        const std::string path = (pictures / name).string();
        const std::vector<std::uint8_t> png = texture->EncodeToPNG();
        EXPECT_TRUE(Files::WriteAllBytes(path, png));
        return path;
    }

    // The page opened on `path` as the desktop opens it, once its scene has loaded and it
    // has read the picture.
    PhotoImportPage* OpenPage(const std::string& path) {
        PhotoImportPage::Open(path);
        auto ready = [&] {
            const PhotoImportPage* page = PhotoImportPage::Current();
            return page && (path.empty() || page->Shot() || page->PictureFailed());
        };
        for (int i = 0; i < 10 && !ready(); ++i) harness->Step();
        return PhotoImportPage::Current();
    }

    // GetTexture on the page, stepped until it has answered.
    std::optional<bool> Load(PhotoImportPage* page, const std::string& path) {
        std::optional<bool> answer;
        page->StartCoroutine(page->GetTexture(path, [&answer](bool read) { answer = read; }));
        for (int i = 0; i < 10 && !answer; ++i) harness->Step();
        return answer;
    }

    // Steps frames until the page's generation cycle is over (bounded by time, not frames).
    bool FinishCycle(PhotoImportPage* page) {
        return TestSupport::WaitUntil([&] {
            harness->Step();
            return !page->IsGenerating();
        });
    }

    std::filesystem::path pictures;
};

// ---- reading the picture ------------------------------------------------------------------

TEST_F(PhotoImportPageTest, GetTexture_RefusesWhatIsNotAPictureFileWithinTheLimits) {
    const std::string good = WritePicture("good.png", 8, 8);
    const std::string text = (pictures / "notes.png").string();
    ASSERT_TRUE(Files::WriteAllText(text, "not a picture"));
    const std::string huge = (pictures / "huge.png").string();
    ASSERT_TRUE(Files::WriteAllBytes(huge, std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    std::filesystem::resize_file(huge, PhotoImport::PhotoDecoder::MAX_FILE_BYTES + 1);
    // A PNG whose header claims 100000 x 100000 pixels.
    std::vector<std::uint8_t> claim = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    const std::string giant = (pictures / "giant.png").string();
    ASSERT_TRUE(Files::WriteAllBytes(giant, claim));

    PhotoImportPage* page = OpenPage("");
    ASSERT_NE(page, nullptr);
    const std::string cases[] = {"file://" + good, "http://example.com/x.png", (pictures / "missing.png").string(), pictures.string(),
                                 text, huge, giant};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Engine::LogCapture log;
        EXPECT_EQ(Load(page, path), false);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_NE(page->Problem().find("can't read the picture"), std::string::npos);
        EXPECT_EQ(page->MessageLabel->Text(), page->Problem());
        EXPECT_FALSE(page->Shot());
        EXPECT_FALSE(page->IsGenerating());
    }
    // An empty path only answers false.
    Engine::LogCapture log;
    EXPECT_EQ(Load(page, ""), false);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

// A picture whose shorter side gives the finest grid of blocks fewer pixels than blocks is
// refused with its size; from that side on it is taken.
TEST_F(PhotoImportPageTest, GetTexture_RefusesAPictureTooSmallToCutIntoPieces) {
    struct Case {
        int width, height;
        bool taken;
    };
    const int least = PhotoImportPage::MinPictureSide();
    ASSERT_EQ(least, 32);
    PhotoImportPage* page = OpenPage("");
    ASSERT_NE(page, nullptr);
    for (const Case c : {Case{1, 1, false}, Case{2, 2, false}, Case{3, 4000, false}, Case{4000, 3, false},
                         Case{least - 1, 600, false}, Case{least, least, true}, Case{least, 4000, true}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        const std::string path = WritePicture("small.png", c.width, c.height);
        Engine::LogCapture log;
        ASSERT_EQ(Load(page, path), c.taken);
        if (c.taken) {
            EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
            EXPECT_TRUE(page->Shot());
            ASSERT_TRUE(FinishCycle(page));
            continue;
        }
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_NE(page->Problem().find(path), std::string::npos);
        EXPECT_NE(page->Problem().find(" " + size + " pixels, too small"), std::string::npos) << page->Problem();
        EXPECT_EQ(page->MessageLabel->Text(), page->Problem());
        EXPECT_FALSE(page->Shot());
        EXPECT_FALSE(page->IsGenerating());
    }
}

TEST_F(PhotoImportPageTest, GetTexture_KeepsTheCentredSquareOfThePicture) {
    struct Case {
        int width, height;
        int side, firstColumn, firstRow;
    };
    PhotoImportPage* page = OpenPage("");
    ASSERT_NE(page, nullptr);
    for (const Case c : {Case{1200, 800, 800, 200, 0}, Case{60, 100, 60, 0, 20}, Case{50, 50, 50, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Through a path with a ".." step: it is read at its canonical place.
        const std::string path = WritePicture("square.png", c.width, c.height, true);
        ASSERT_EQ(Load(page, (pictures / ".." / "pictures" / "square.png").string()), true);
        const Engine::Texture2D* texture = page->WorkingTexture();
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width(), c.side);
        ASSERT_EQ(texture->Height(), c.side);
        const std::vector<Engine::Color32> pixels = texture->GetPixels32();
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.side - 1, 0}, std::pair{0, c.side - 1}, std::pair{c.side - 1, c.side - 1}}) {
            const Engine::Color32 p = pixels[static_cast<std::size_t>(y * c.side + x)];
            const int column = p.r + 256 * p.g;
            EXPECT_EQ(column, c.firstColumn + x);
            EXPECT_EQ(p.b, (c.firstRow + y) % 256);
        }
        ASSERT_TRUE(FinishCycle(page));
    }
}

// ---- generation and preview ---------------------------------------------------------------

TEST_F(PhotoImportPageTest, Generation_ShowsAScaledPreviewAfterACycleOfTwoRuns) {
    PhotoImportPage* page = OpenPage(WritePicture("photo.png", 300, 200));
    ASSERT_NE(page, nullptr);
    Engine::Material* material = page->PuzzleViewRender->Material();
    EXPECT_EQ(material->GetFloat(PhotoImportPage::FILLED), 1.0f);
    ASSERT_TRUE(FinishCycle(page));
    EXPECT_FALSE(page->PictureFailed());
    EXPECT_EQ(page->RunsSignalled(), 2);

    const Engine::Mesh* mesh = page->PreviewMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->VertexCount(), 0);
    EXPECT_EQ(mesh->VertexCount() % 3, 0);
    EXPECT_EQ(page->PuzzleViewFilter->SharedMesh(), mesh);
    EXPECT_EQ(material->GetFloat(PhotoImportPage::NUMBER_OF_POLYGONS), static_cast<float>(mesh->VertexCount() / 3));
    const Engine::Vector3 size = mesh->Bounds().Size();
    EXPECT_NEAR(std::max(size.x, size.y), PhotoImportPage::PREVIEW_SIZE, 0.01f);

    // A picture loaded once the cycle is over runs the job once.
    ASSERT_EQ(Load(page, WritePicture("second.png", 120, 120)), true);
    ASSERT_TRUE(FinishCycle(page));
    EXPECT_EQ(page->RunsSignalled(), 3);
}

// The slider starts at the stored level; a drag stores the new level, and the next run
// reads the slider: more detail gives more triangles.
TEST_F(PhotoImportPageTest, Slider_LevelIsStoredAndReadByTheNextRun) {
    Player::Instance().ImportLevel = 0.0f;
    PhotoImportPage* page = OpenPage(WritePicture("photo.png", 404, 404));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LevelSlider->Value(), 0.0f);
    ASSERT_TRUE(FinishCycle(page));
    const int coarse = page->PreviewMesh()->VertexCount();

    page->LevelSlider->SetValue(1.0f);
    page->OnSliderValueChanged(1.0f);
    EXPECT_EQ(Player::Instance().ImportLevel, 1.0f);
    page->InvokeMeshGeneration();
    ASSERT_TRUE(FinishCycle(page));
    EXPECT_GT(page->PreviewMesh()->VertexCount(), coarse);
}

// ---- starting the match ---------------------------------------------------------------------

TEST_F(PhotoImportPageTest, StartGameplay_WithoutAMeshStartsNothing) {
    PhotoImportPage* page = OpenPage("");
    ASSERT_NE(page, nullptr);
    Engine::LogCapture log;
    EXPECT_FALSE(page->StartGameplay());
    EXPECT_TRUE(log.Contains("Photo Import: Trying to start game without a mesh!"));
    EXPECT_FALSE(Files::Exists(InternalFile("Photos/Photo_0.poly")));
}

TEST_F(PhotoImportPageTest, StartGameplay_FailedSaveKeepsThePageAndShowsWhy) {
    PhotoImportPage* page = OpenPage(WritePicture("photo.png", 200, 200));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(FinishCycle(page));
    Engine::FaultInjectingBackend faults;
    faults.FailFrom(Engine::FileStep::Rename, 1);
    {
        Engine::ScopedFileBackend scope(faults);
        Engine::LogCapture log;
        EXPECT_FALSE(page->StartGameplay());
        EXPECT_TRUE(log.Contains("could not be saved"));
    }
    EXPECT_EQ(Player::Instance().PhotoIdx, 0);
    EXPECT_NE(page->Problem().find("the match was not started"), std::string::npos);
    EXPECT_EQ(page->MessageLabel->Text(), page->Problem());
    harness->Step(5);
    EXPECT_EQ(PhotoImportPage::Current(), page);
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Gameplay_01").IsValid());

    // The page still generates (one run: the failed start ended the cycle), and a later
    // start goes through.
    page->InvokeMeshGeneration();
    ASSERT_TRUE(FinishCycle(page));
    EXPECT_EQ(page->RunsSignalled(), 3);
    EXPECT_TRUE(page->StartGameplay());
}

TEST_F(PhotoImportPageTest, StartGameplay_SavesThePuzzleAndPlaysItAsAMatch) {
    PhotoImportPage* page = OpenPage(WritePicture("photo.png", 240, 180));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(FinishCycle(page));
    const int vertices = page->PreviewMesh()->VertexCount();
    Engine::Mesh* mesh = page->PreviewMesh();
    ASSERT_TRUE(page->StartGameplay());
    EXPECT_EQ(mesh->Name(), "Photo_0");
    EXPECT_EQ(Player::Instance().PhotoIdx, 1);
    const std::optional<std::vector<std::uint8_t>> file = Files::ReadAllBytes(InternalFile("Photos/Photo_0.poly"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), PhotoArtwork::HEADER_SIZE + PhotoArtwork::VERTEX_SIZE * static_cast<std::size_t>(vertices));

    // The page's scene closes and the match holds one piece per triangle.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            harness->Step();
            return !PhotoImportPage::Current() && Gameplay::Current() && Gameplay::Current()->sphereObject;
        },
        std::chrono::seconds(20)));
    harness->Step(3);
    EXPECT_EQ(Gameplay::Current()->sphereObject->Count(), vertices / 3);
}

// ---- going away -------------------------------------------------------------------------------

TEST_F(PhotoImportPageTest, Page_CanGoAwayWhileItsWorkerRuns) {
    PhotoImportPage* page = OpenPage(WritePicture("photo.png", 404, 404));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        harness->Step();
        return page->RunsSignalled() > 0;
    }));
    Engine::Scene scene = page->GetGameObject()->GetScene();
    Engine::SceneManager::UnloadSceneAsync(scene);
    harness->Step(3);
    EXPECT_EQ(PhotoImportPage::Current(), nullptr);
}

} // namespace
