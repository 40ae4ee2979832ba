/*
 * Covers how an asset link turns a project path or a GUID into a name, a Resources path and a
 * streaming path, and how it then loads what the path names. Files go in through WriteStreaming
 * before the link that reads them is used. Asynchronous loads move on when the harness steps, so a
 * callback count read before any step shows what was answered inside the call itself. The last
 * test turns to AssetStreaming, which takes a path or file URL and opens it only when it lies in
 * an allowed folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtworksTestSupport.h"
#include "artworks/catalogue/AssetLink.h"
#include "artworks/catalogue/AssetStreaming.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/testing/LogCapture.h"

namespace {

// 32 hex digits: a line of the guids file splits after that many characters, with no separator
// before the path.
const std::string SPARK_GUID = "0123456789abcdef0123456789abcdef";
const std::string INTRO_GUID = "fedcba9876543210fedcba9876543210";

// Carries no behaviour; finding it on an instance shows that the registered template built the
// object.
class SparkMark : public Engine::MonoBehaviour {};

// An empty resourcePath also stands for IsResource being false, so the flags need no fields of
// their own.
struct PathCase {
    std::string fullPath;
    std::string name;
    std::string resourcePath;
    std::string streamingRelative; // under the streaming folder; empty: not a streaming asset
};

using AssetLinkTest = ArtworksTesting::StreamingFixture;

TEST_F(AssetLinkTest, DerivesNameAndPathsFromTheProjectPath) {
    // A dot-dot segment costs the link its paths but not its name:
    // "Assets/Resources/../../secret.png" is still "secret". Without an extension, or with a
    // trailing slash, even the name is empty. A StreamingAssets folder inside Resources counts as
    // both kinds, and each path is measured from its own folder.
    const std::vector<PathCase> cases = {
        {"Assets/Resources/Textures/Spark.png", "Spark", "Textures/Spark", ""},
        {"Assets/StreamingAssets/Video/intro.mp4", "intro", "", "Video/intro.mp4"},
        {"Assets/Resources/Textures/Spark", "", "", ""},
        {"Assets/Resources/StreamingAssets/both.txt", "both", "StreamingAssets/both", "both.txt"},
        {"Assets/Resources/../../secret.png", "secret", "", ""},
        {"Assets/StreamingAssets/../../etc/passwd.txt", "passwd", "", ""},
        {"Assets/StreamingAssets//etc/x.txt", "x", "", ""},
        {"Assets/Resources/Folder/", "", "", ""},
        {"", "", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.fullPath);
        Engine::LogCapture log;
        AssetLink link(c.fullPath);
        EXPECT_EQ(link.Name(), c.name);
        EXPECT_EQ(link.ResourcePath(), c.resourcePath);
        EXPECT_EQ(link.IsResource(), !c.resourcePath.empty());
        // The empty case is kept apart because joining it would expect the bare folder and a slash
        // for paths that are not streaming assets.
        const std::string streamingPath = c.streamingRelative.empty() ? "" : streaming + "/" + c.streamingRelative;
        EXPECT_EQ(link.StreamingAssetPath(), streamingPath);
        EXPECT_EQ(link.IsStreamingAsset(), !streamingPath.empty());
        EXPECT_EQ(link.CachedWWWStreamingAssetPath(), streamingPath.empty() ? "" : "jar:file://" + streamingPath);
    }
}

TEST_F(AssetLinkTest, AnAlreadyPrefixedStreamingFolderIsNotPrefixedAgain) {
    // On Android the streaming folder is already a jar URL into the package, so a second prefix
    // would give an address that cannot be opened.
    Engine::Application::SetStreamingAssetsPath("jar:file:///data/app.apk!/assets");
    AssetLink link("Assets/StreamingAssets/Video/intro.mp4");
    EXPECT_EQ(link.CachedWWWStreamingAssetPath(), "jar:file:///data/app.apk!/assets/Video/intro.mp4");
}

TEST_F(AssetLinkTest, GuidLinkLoadsItsResourceThroughTheMap) {
    // Registered under the path without "Assets/Resources/" and without the extension, which is
    // the form the link derives from the mapped path.
    harness.RegisterTemplate("Textures/Spark", [](Engine::GameObject& root) { root.AddComponent<SparkMark>(); });
    WriteStreaming("guids", SPARK_GUID + "Assets/Resources/Textures/Spark.png\n");
    AssetLink link("", SPARK_GUID);
    EXPECT_EQ(link.FullPath(), "Assets/Resources/Textures/Spark.png");
    // Compares addresses: Copy hands back the link itself, not a duplicate.
    EXPECT_EQ(link.Copy(), &link);
    ASSERT_NE(link.GetAsset(), nullptr);
    EXPECT_TRUE(link.IsLoaded());
    auto* copy = dynamic_cast<Engine::GameObject*>(link.GetInstance());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<SparkMark>(), nullptr);

    // Unloading drops the asset but keeps the path, so the next GetAsset loads it again.
    link.Unload();
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_NE(link.GetAsset(), nullptr);
    EXPECT_TRUE(link.IsLoaded());
}

TEST_F(AssetLinkTest, StreamingAssetIsReadAtOnceAndOverFrames) {
    WriteStreaming("Data/level.txt", "payload");
    AssetLink now("Assets/StreamingAssets/Data/level.txt");
    ASSERT_NE(now.GetWWW(), nullptr);
    EXPECT_EQ(now.GetWWW()->Text(), "payload");
    // The file's content is reached through GetWWW; GetAsset has no engine object to give for it.
    EXPECT_EQ(now.GetAsset(), nullptr);

    AssetLink later("Assets/StreamingAssets/Data/level.txt");
    // Read after the callback has returned, so the request has to outlive the call that delivers
    // it.
    const Engine::FileRequest* received = nullptr;
    int calls = 0;
    later.GetWWWAsync([&](const Engine::FileRequest* request) { received = request, ++calls; });
    EXPECT_EQ(calls, 0);
    harness.Step(2);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->Text(), "payload");

    // Loaded: LoadAsync stays silent, the getter answers at once.
    later.LoadAsync([&] { ++calls; });
    later.GetWWWAsync([&](const Engine::FileRequest*) { ++calls; });
    // The count stood at 1, so 2 means that just one of the two calls above ran its callback.
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetLinkTest, FailedLoadsAnswerNullAndStillCallBack) {
    Engine::LogCapture log;
    AssetLink missing("Assets/StreamingAssets/Data/none.txt");
    EXPECT_EQ(missing.GetWWW(), nullptr);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(log.Contains("AssetLink Error WWW :: "));

    int asyncCalls = 0;
    bool receivedNone = false;
    // receivedNone starts false and turns true only if the callback really ran with null, so
    // silence cannot pass for a failure report.
    missing.GetWWWAsync([&](const Engine::FileRequest* request) { receivedNone = request == nullptr, ++asyncCalls; });
    harness.Step(2);
    EXPECT_EQ(asyncCalls, 1);
    EXPECT_TRUE(receivedNone);
    EXPECT_FALSE(missing.IsLoaded());

    // Neither a resource nor a streaming asset: the callbacks still run, with none.
    AssetLink nowhere("Assets/Elsewhere/thing.png");
    int loadCalls = 0;
    nowhere.LoadAsync([&] { ++loadCalls; });
    // Still true from the earlier request; without the reset the last check would pass even if
    // GetAssetAsync handed over an object.
    receivedNone = false;
    nowhere.GetAssetAsync([&](Engine::Object* a) { receivedNone = a == nullptr, ++loadCalls; });
    nowhere.GetInstanceAsync([&](Engine::Object* a) {
        EXPECT_EQ(a, nullptr);
        ++loadCalls;
    });
    // No frame is stepped before this, so the three callbacks must have run inside their calls.
    EXPECT_EQ(loadCalls, 3);
    EXPECT_TRUE(receivedNone);

    // A GUID the map does not hold names nothing.
    AssetLink unknown("", "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(unknown.GetAsset(), nullptr);
    EXPECT_EQ(unknown.Name(), "");
}

TEST_F(AssetLinkTest, ResourceLoadsOverFrames) {
    harness.RegisterTemplate("FX/Glow", [](Engine::GameObject& root) { root.AddComponent<SparkMark>(); });
    // The extension is dropped for the lookup, which is why the template is registered as plain
    // "FX/Glow".
    AssetLink link("Assets/Resources/FX/Glow.prefab");
    Engine::Object* received = nullptr;
    int calls = 0;
    link.GetInstanceAsync([&](Engine::Object* instance) { received = instance, ++calls; });
    harness.StepUntil([&] { return calls > 0; }, 5);
    ASSERT_EQ(calls, 1);
    auto* copy = dynamic_cast<Engine::GameObject*>(received);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<SparkMark>(), nullptr);
}

TEST_F(AssetLinkTest, AssetStreamingReadsOnlyInsideTheDataAndStreamingFolders) {
    const std::string data = Engine::Application::PersistentDataPath();
    // Lies beside the data folder and is tried as a plain absolute path, so refusing dot-dot
    // segments alone would not be enough.
    const std::string outside = (harness.DataFolder().parent_path() / "outside.txt").string();
    // The two files are written only after the loop, so the answer does not depend on the file
    // being there.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Assets/StreamingAssets/Data/level.txt", true},
        {streaming + "/Data/level.txt", true},
        {"file://" + data + "/photo.png", true},
        {data + "/photo.png", true},
        {data + "/../outside.txt", false},
        {outside, false},
        {"/etc/passwd", false},
        {"relative/photo.png", false},
        {"http://example.com/photo.png", false},
        {"Assets/StreamingAssets/../x.txt", false},
    };
    for (const auto& [path, allowed] : cases) {
        SCOPED_TRACE(path);
        // The streaming folder is passed twice: once to stand in for the "Assets/StreamingAssets"
        // prefix, once as a root that paths may lie under.
        const auto local = AssetStreaming::LocalPathOf(path, streaming, {data, streaming});
        EXPECT_EQ(local.has_value(), allowed);
    }

    WriteStreaming("Data/level.txt", "level");
    ASSERT_TRUE(Engine::Files::WriteAllText(data + "/photo.png", "photo"));
    AssetStreaming photo("file://" + data + "/photo.png");
    EXPECT_EQ(photo.Name(), "photo");
    ASSERT_NE(photo.GetWWW(), nullptr);
    EXPECT_EQ(photo.GetWWW()->Text(), "photo");

    // Capturing starts before the object exists, so the refusal is seen whether construction or
    // the request logs it.
    Engine::LogCapture log;
    AssetStreaming refused("/etc/passwd");
    int calls = 0;
    refused.GetWWWAsync([&](const Engine::FileRequest* request) {
        EXPECT_EQ(request, nullptr);
        ++calls;
    });
    // Reached without a step: a refused path is answered at once, with null, rather than after a
    // frame.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("AssetStreaming Error path refused : /etc/passwd"));
}

} // namespace
