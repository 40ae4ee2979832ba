// The gallery, headless and without drawing, on a catalogue of 300 artworks made for the
// benchmark (packs of 20, a third of them finished with 5 by 5 polygon pictures, the rest
// numbered or closed): from the call that opens it to the end of its first frame, and one
// frame while its list scrolls. A fresh runtime and catalogue are made outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Screen.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/StatisticsManager.h"
#include "screens/Album.h"
#include "screens/Gallery.h"
#include "tests/screens/GalleryTestSupport.h"
#include "ui/ScrollView.h"
#include "ui/WidgetTemplates.h"

namespace {

constexpr int POLYGON_ROWS = 5;
constexpr int PER_PACK = 20;


// A runtime with the core object and the catalogue; the gallery not yet open.
std::unique_ptr<Engine::Harness> Prepare(int artworks) {
    auto harness = std::make_unique<Engine::Harness>();
    Engine::Screen::SetSize(1080, 1920);
    QKDesktop::RegisterDesktopJavaSide({});
    GalleryTesting::MakeCore();
    Ui::RegisterWidgetTemplates();
    Album::RegisterScene();
    Gallery::RegisterScene();
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(artworks, artworks / 3), PER_PACK, POLYGON_ROWS);
    StatisticsManager::Instance()->SetArtworksCompleteCount(artworks / 3);
    Gallery::SetLastOpenIndex(artworks / PER_PACK);
    harness->Step(2);
    return harness;
}

Gallery* OpenGallery(Engine::Harness& harness) {
    Gallery::Open();
    Gallery* gallery = nullptr;
    harness.StepUntil([&gallery] {
        gallery = Engine::GameObject::FindObjectOfType<Gallery>();
        return gallery && gallery->ListHeight() > 0.0f;
    }, 30);
    return gallery;
}

void BM_GalleryBuild(benchmark::State& state) {
    const int artworks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Engine::Harness> harness = Prepare(artworks);
        state.ResumeTiming();

        Gallery* gallery = OpenGallery(*harness);
        harness->Step();

        state.PauseTiming();
        if (!gallery || static_cast<int>(gallery->Buttons().size()) != artworks) {
            state.SkipWithError("the gallery was not built with every artwork");
            break;
        }
        GalleryTesting::RemoveCatalogue();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GalleryBuild)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GalleryScrollFrame(benchmark::State& state) {
    const int artworks = static_cast<int>(state.range(0));
    std::unique_ptr<Engine::Harness> harness = Prepare(artworks);
    Gallery* gallery = OpenGallery(*harness);
    if (!gallery) {
        state.SkipWithError("the gallery did not open");
        return;
    }
    harness->Step(40);
    // The list moves as a drag moves it: its content by a little each frame, back and forth
    // through the first screens of the list.
    Engine::RectTransform* content = gallery->_myWorksScrollView->Content();
    const Engine::Vector3 start = content->LocalPosition();
    float offset = 0.0f, direction = 12.0f, furthest = 0.0f;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 120 == 0) direction = -direction;
        offset += direction;
        content->SetLocalPosition(start + Engine::Vector3(0.0f, offset, 0.0f));
        harness->Step();
        furthest = std::max(furthest, std::abs(content->LocalPosition().y - start.y));
    }
    if (furthest < 1.0f) state.SkipWithError("the list did not scroll");
    GalleryTesting::RemoveCatalogue();
}
BENCHMARK(BM_GalleryScrollFrame)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
