// The batched instance of skinned parts. The engine draws skinned meshes in their bind
// pose, so the parts' meshes are combined as any batch is, each placed by its object; the
// instance's skinned mesh renderer draws the result and is bound to the bones of every part,
// part after part, so the combined mesh keeps what a deforming renderer would need.
#pragma once

#include <utility>
#include <vector>

#include "artworks/atlas/tmBatching.h"
#include "engine/scene/Transform.h"

// Skinned parts of one root and material combined into one mesh with their bones.
class tmSkinnedBatchedInstance : public tmBatchedInstance {
public:
    // Combines the parts as the base does, then gives the instance's skinned mesh renderer
    // the combined mesh, the bones of every combined part in part order and the instance as
    // root bone.
    void Recombine() override;

    // The bones of the combined parts, part after part.
    const std::vector<Engine::Ref<Engine::Transform>>& Bones() const { return bones; }
    // Where `part`'s bones start in Bones(); -1 when the part is not combined.
    int BoneOffset(const tmBatchObject* part) const;

private:
    std::vector<Engine::Ref<Engine::Transform>> bones;
    std::vector<std::pair<Engine::Ref<tmBatchObject>, int>> boneOffsets;
};
