#include "screens/Gallery.h"

#include <optional>
#include <utility>

#include "animation/animated/ObjectBouncer.h"
#include "engine/scene/GameObject.h"
#include "puzzle/Puzzle.h"

void Gallery::RegisterPreviewGlare() {
    ObjectBouncer::PreviewGlare glare;
    glare.attach = [](Engine::GameObject& object) -> Engine::MonoBehaviour* {
        Puzzle* puzzle = object.AddComponent<Puzzle>();
        puzzle->Postprocess(PUZZLE_PREVIEW_SIZE, nullptr, true);
        puzzle->Fill(false);
        return puzzle;
    };
    glare.wave = [](Engine::MonoBehaviour& component) {
        if (auto* puzzle = dynamic_cast<Puzzle*>(&component)) puzzle->InvokeWave(0, {});
    };
    ObjectBouncer::SetPreviewGlare(std::move(glare));
}
