/*
 * Checks the rules of single catalogue records without a library: where an artwork takes its name
 * and title key from, how its setters bound or override one another, and which bundle names hide a
 * bundle.
 */
#include <gtest/gtest.h>

#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/BundleData.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Harness.h"

namespace {

TEST(ArtworkData, NameAndTitleKeyFallBackToTheMesh) {
    Engine::Harness harness;
    Engine::Mesh* mesh = Engine::Mesh::Create("rose");
    ArtworkData unnamed("", mesh);
    EXPECT_EQ(unnamed.Name(), "rose");
    EXPECT_EQ(unnamed.LocalizedKey(), "rose");

    // With a name of its own the record ignores the mesh name, and an explicit title key wins over
    // both.
    ArtworkData titled("tulip", mesh);
    titled.SetLocalizedKey("title_tulip");
    EXPECT_EQ(titled.LocalizedKey(), "title_tulip");

    ArtworkData photo;
    EXPECT_FALSE(photo.MeshExist());
    photo.SetMesh(Engine::Mesh::Create("photo_7"));
    EXPECT_EQ(photo.Name(), "photo_7");
    EXPECT_TRUE(photo.MeshExist());
}

TEST(ArtworkData, CostAndSocialSlotRules) {
    ArtworkData artwork;
    artwork.SetCost(-3);
    EXPECT_EQ(artwork.Cost(), 0);
    artwork.SetCost(5);
    EXPECT_EQ(artwork.Cost(), 5);

    // The type and a cost of 4 are set first so that both outcomes show: an empty slot leaves them
    // alone, a named one turns Video into Free and 4 into 0.
    artwork.SetType(ArtworkType::Video);
    artwork.SetCost(4);
    artwork.SetSocialSlot("");
    EXPECT_EQ(artwork.Type(), ArtworkType::Video);
    EXPECT_EQ(artwork.Cost(), 4);
    artwork.SetSocialSlot("instagram");
    EXPECT_EQ(artwork.Type(), ArtworkType::Free);
    EXPECT_EQ(artwork.Cost(), 0);

    EXPECT_FALSE(artwork.IsPartOfBundle());
    artwork.Bundle = "Autumn";
    EXPECT_TRUE(artwork.IsPartOfBundle());
}

TEST(BundleData, DailyAndEventBundlesAreHidden) {
    struct Case {
        const char* name;
        bool daily, event;
    };
    // "my daily" contains the word yet is not daily, so a search ignoring letter case would fail
    // here.
    for (const Case& c : {Case{"AutumnEvent", false, true}, Case{"Daily3", true, false}, Case{"my daily", false, false},
                          Case{"Flowers", false, false}}) {
        SCOPED_TRACE(c.name);
        BundleData bundle;
        bundle.Name = c.name;
        EXPECT_EQ(bundle.IsDaily(), c.daily);
        EXPECT_EQ(bundle.IsEvent(), c.event);
        EXPECT_EQ(bundle.IsHidden(), c.daily || c.event);
    }
    const BundlePreviewIndex preview;
    EXPECT_EQ(preview.PreviewOffset(), Engine::Vector2(0, -60));
    EXPECT_EQ(preview.PreviewScale(), 1.0f);
}

} // namespace
