/*
 * Passes the stored fields of a bundle and of its preview placements to a visitor, each under a
 * text key spelled exactly like the member, underscores and capitals included.
 */
#include "artworks/catalogue/BundleData.h"

void BundlePreviewIndex::Describe(Engine::FieldVisitor& v) {
    v("_previewIdx", _previewIdx);
    v("_previewOffset", _previewOffset);
    v("_previewScale", _previewScale);
    v("_previewRotation", _previewRotation);
    v("_previewFrame", _previewFrame);
}

void BundleData::Describe(Engine::FieldVisitor& v) {
    v("Name", Name);
    v("BackgroundColor", BackgroundColor);
    v("BackgroundGlowColor", BackgroundGlowColor);
    v("bundlePreviewIndex", bundlePreviewIndex);
    v("_startIndex", _startIndex);
    v("Artworks", Artworks);
}
