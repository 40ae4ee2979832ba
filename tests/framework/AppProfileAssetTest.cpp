// The framework's own profile asset "AppProfile": read from the resources on first use,
// with the profile's fields from the file, and a clear error when the asset is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "framework/profiles/CairnAppProfile.h"
#include "framework/profiles/GooglePlayAppProfile.h"

namespace {

// A harness with an extra resource root in its data folder.
class AppProfileAsset : public ::testing::Test {
protected:
    AppProfileAsset() : root(harness.DataFolder() / "Resources") {
        std::filesystem::create_directories(root);
        Engine::Resources::AddRoot(root.string(), Engine::RootOrder::First);
    }
    ~AppProfileAsset() override { Engine::Resources::RemoveRoot(root.string()); }

    Engine::Harness harness;
    std::filesystem::path root;
};

TEST_F(AppProfileAsset, Instance_WithoutTheAssetThrowsTheMissingAssetMessage) {
    try {
        Cairn::Application::AppProfile::Instance();
        FAIL() << "there is no profile asset";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "AppProfile asset is not found");
    }
}

TEST_F(AppProfileAsset, Instance_LoadsTheAssetOnceWithItsFields) {
    std::ofstream(root / "AppProfile.json") << R"({"$type": "GooglePlayAppProfile", "_name": "Store",
        "_identifier": "0f8fad5b-d9cb-469f-a165-70867728950e", "BundleId": "com.example.app",
        "ProductVersion": "1.2.3", "BundleVersionCode": 7})";

    Cairn::Application::AppProfile& profile = Cairn::Application::AppProfile::Instance();
    EXPECT_EQ(&Cairn::Application::AppProfile::Instance(), &profile);
    auto* googlePlay = dynamic_cast<GooglePlayAppProfile*>(&profile);
    ASSERT_NE(googlePlay, nullptr);
    EXPECT_EQ(profile.Name(), "Store");
    EXPECT_EQ(profile.Identifier(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(profile.BundleId, "com.example.app");
    EXPECT_EQ(profile.ProductVersion, "1.2.3");
    EXPECT_EQ(googlePlay->BundleVersionCode, 7);
    EXPECT_EQ(googlePlay->GetApplicationPageUrl(AppUrlType::AppLink), "market://details?id=com.example.app");
}

} // namespace
