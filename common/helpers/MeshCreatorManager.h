// A holder of the image settings that the mesh-from-image tooling is set up with in the
// editor. The component has no behaviour; the record is read by whoever builds the meshes.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

// Carries one image-settings record on a scene object.
class MeshCreatorManager : public Engine::Behaviour {
public:
    // How images are cut into meshes.
    struct ImageSettingsRecord {
        // The source images.
        std::vector<Engine::Ref<Engine::Texture2D>> images;
        // How many image pixels make one game pixel.
        int realPixelsInGamePixel = 1;
        // The colour that counts as empty space in an image.
        Engine::Color colorOfEmptySpace{0.0f, 0.0f, 0.0f, 0.0f};
        // How many empty blocks an image may contain.
        int availableEmptyBlocks = 0;
    };

    MeshCreatorManager() = default;

    ImageSettingsRecord ImageSettings;
};
