// A named group of artworks shown together in the gallery, and the placements of the
// artworks its preview shows.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldVisitor.h"

// Where and how one artwork of a bundle's preview is drawn.
class BundlePreviewIndex {
public:
    static inline const Engine::Vector2 DEFAULT_PREVIEW_OFFSET{0.0f, -60.0f};

    int PreviewIdx() const { return _previewIdx; }
    const Engine::Vector2& PreviewOffset() const { return _previewOffset; }
    float PreviewScale() const { return _previewScale; }
    float PreviewRotation() const { return _previewRotation; }
    // Only the polygon outline of the artwork instead of its filled mesh.
    bool PreviewFrame() const { return _previewFrame; }

    void Describe(Engine::FieldVisitor& v);

    int _previewIdx = 0;
    Engine::Vector2 _previewOffset = DEFAULT_PREVIEW_OFFSET;
    float _previewScale = 1.0f;
    float _previewRotation = 0.0f;
    bool _previewFrame = false;
};

// One bundle of the catalogue.
class BundleData {
public:
    static inline const Engine::Vector2 DEFAULT_PREVIEW_OFFSET{0.0f, -60.0f};

    const std::vector<BundlePreviewIndex>& GetBundlePreviewIndex() const { return bundlePreviewIndex; }
    // The artwork name at `index` of Artworks; the index must lie inside the list.
    const std::string& GetPreviewName(int index) const { return Artworks.at(static_cast<std::size_t>(index)); }
    // Case-sensitive tests anywhere in the name.
    bool IsDaily() const { return Name.find("Daily") != std::string::npos; }
    bool IsEvent() const { return Name.find("Event") != std::string::npos; }
    bool IsHidden() const { return IsDaily() || IsEvent(); }

    void Describe(Engine::FieldVisitor& v);

    // Also the value of ArtworkData::Bundle in the bundle's artworks.
    std::string Name;
    Engine::Color BackgroundColor{0, 0, 0, 1};
    Engine::Color BackgroundGlowColor{1, 1, 1, 1};
    std::vector<BundlePreviewIndex> bundlePreviewIndex;
    // Authored; nothing reads it.
    int _startIndex = 0;
    // Names of the bundle's artworks, in the bundle's order.
    std::vector<std::string> Artworks;
};
