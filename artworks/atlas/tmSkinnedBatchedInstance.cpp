/*
 * Rebuilds the instance's combined mesh through the base class, then gathers the parts' bones into
 * one list and binds it to the instance's renderer.
 */
#include "artworks/atlas/tmSkinnedBatchedInstance.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"

void tmSkinnedBatchedInstance::Recombine() {
    tmBatchedInstance::Recombine();
    bones.clear();
    boneOffsets.clear();
    std::vector<Engine::Transform*> bound;
    for (const auto& part : batchedParts) {
        const auto* skinned = part->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
        // The offset is the list's length before this part adds its bones: parts with 3, 0 and 2
        // bones start at 0, 3 and 3. A part without a skinned renderer still gets an entry.
        boneOffsets.emplace_back(part, static_cast<int>(bones.size()));
        if (!skinned) continue;
        for (const auto& bone : skinned->Bones()) {
            bones.push_back(bone);
            bound.push_back(bone.Get());
        }
    }
    if (auto* renderer = GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>()) {
        renderer->SetSharedMesh(CombinedMesh());
        renderer->SetBones(bound);
        renderer->SetRootBone(GetTransform());
    }
}

int tmSkinnedBatchedInstance::BoneOffset(const tmBatchObject* part) const {
    for (const auto& [combined, offset] : boneOffsets)
        if (combined.Get() == part) return offset;
    return -1;
}
