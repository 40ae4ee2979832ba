/*
 * Drives the texture loading layers end to end, from the callback store and the file decoder up to
 * the manager, the providers and the path-keyed cache. Pictures are real PNG bytes written to the
 * streaming folder, to a temporary resource root or served over loopback HTTP, so expected pixels
 * follow from bytes in the tests. Asynchronous results are delivered while the harness steps
 * frames, which is why many tests check state once before stepping and again after it. Helper,
 * manager and cache are reached through static calls and keep state between calls, so the order of
 * steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ArtworksTestSupport.h"
#include "artworks/catalogue/CallbackCache.h"
#include "artworks/textures/TextureCache.h"
#include "artworks/textures/TextureHelper.h"
#include "artworks/textures/TextureManager.h"
#include "artworks/textures/TextureProviderResources.h"
#include "artworks/textures/TextureProviderStream.h"
#include "artworks/textures/TextureProviderWWW.h"
#include "engine/ResourcesTestImages.h"
#include "engine/io/FileSystem.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#if VELMORA_LOOPBACK_HTTP
#include "support/LoopbackServer.h"
#endif

namespace {

using Engine::Color32;
using Engine::Texture2D;
using Engine::TextureFormat;

// One half-transparent orange pixel over one opaque blue one (top row first, as files hold them).
const std::vector<std::uint8_t> HALF_ORANGE_OVER_BLUE = {200, 100, 50, 128, 0, 0, 255, 255};

// Adds picture writers to the streaming fixture and remembers the one resource root a test may
// register, so it can be taken back at the end.
class TextureProvidersTest : public ArtworksTesting::StreamingFixture {
protected:
    // Writes a PNG under the streaming folder and answers its full path.
    std::string WritePng(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& rgba) {
        // `relative` must not start with a slash: the path operator drops its left side when the
        // right side is absolute, and the file would land outside the streaming folder.
        const std::filesystem::path path = std::filesystem::path(streaming) / relative;
        // Makes nested folders such as Pictures, and is harmless when they exist, so several
        // pictures can share one.
        std::filesystem::create_directories(path.parent_path());
        // An EXPECT, since gtest's ASSERT macros need a void function. After a failed write the
        // path is still returned and the test goes on.
        EXPECT_TRUE(Engine::Files::WriteAllBytes(path.string(), EngineTests::MakePng(width, height, 4, rgba)));
        return path.string();
    }
    // A resource root of the test's own with a PNG at `resourcePath` (no extension).
    void WriteResourcePng(const std::string& resourcePath, const std::vector<std::uint8_t>& rgba) {
        // Sits beside the streaming folder's content rather than in it, so these pictures are
        // reached through resource lookup. "Atlases/atlas" becomes
        // TestResources/Atlases/atlas.png.
        const std::filesystem::path root = harness.DataFolder() / "TestResources";
        const std::filesystem::path path = root / (resourcePath + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(Engine::Files::WriteAllBytes(path.string(), EngineTests::MakePng(1, 1, 4, rgba)));
        // The root is registered after the file is written, so the picture is in place by the time
        // lookups can reach it. Call this once per test: the destructor removes the remembered
        // root a single time.
        Engine::Resources::AddRoot(root.string(), Engine::RootOrder::First);
        resourceRoot = root.string();
    }
    // Roots are registered through a static call and would outlast the test, letting later tests
    // find this one's pictures. The body runs before the base fixture is torn down.
    ~TextureProvidersTest() override {
        if (!resourceRoot.empty()) Engine::Resources::RemoveRoot(resourceRoot);
    }

    // Empty until WriteResourcePng registers a root, which tells the destructor whether there is
    // anything to remove.
    std::string resourceRoot;
};

// ---------------------------------------------------------------------------
// Waiting callbacks
// ---------------------------------------------------------------------------

TEST(CallbackCacheTest, KeepsEachCallbackOnceAndAnswersAKeyOnce) {
    CallbackCache<int> cache;
    std::vector<std::string> calls;
    // Held in named variables so that the very same callback object can be added twice below.
    const CallbackCache<int>::Callback first = [&](int value) { calls.push_back("first " + std::to_string(value)); };
    const CallbackCache<int>::Callback second = [&](int value) { calls.push_back("second " + std::to_string(value)); };
    cache.AddCallback("a", first);
    cache.AddCallback("a", second);
    // Repeating a callback adds no second call and does not move it back in the queue: the answers
    // stay "first 7", then "second 7".
    cache.AddCallback("a", first);

    // A key nobody waits on answers false, and the callbacks under "a" are not disturbed.
    EXPECT_FALSE(cache.Call("b", 1));
    EXPECT_TRUE(cache.DoesCallersExist("a"));
    EXPECT_TRUE(cache.Call("a", 7));
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second 7"}));
    // Answering a key also forgets its callbacks, so the next call returns false and the value 8
    // reaches nobody.
    EXPECT_FALSE(cache.DoesCallersExist("a"));
    EXPECT_FALSE(cache.Call("a", 8));

    cache.AddCallback("c", first);
    // Drops the waiting callback without calling it, so the list of calls stays at two.
    cache.RemoveAll("c");
    EXPECT_FALSE(cache.Call("c", 9));
    EXPECT_EQ(calls.size(), 2u);
}

// ---------------------------------------------------------------------------
// TextureHelper
// ---------------------------------------------------------------------------

TEST_F(TextureProvidersTest, HelperPremultipliesRgba32AndArgb32Loads) {
    const std::string path = WritePng("Pictures/orange.png", 1, 2, HALF_ORANGE_OVER_BLUE);
    struct Case {
        TextureFormat format;
        Color32 top;
    };
    // The format asked for decides whether colour is multiplied by alpha. The 32-bit products come
    // to about 100.4, 50.2 and 25.1, so cutting and rounding agree on the result. The two RGB
    // formats keep 200, 100, 50 and still report alpha 128.
    const std::vector<Case> cases = {
        {TextureFormat::RGBA32, Color32(100, 50, 25, 128)}, // 200·128/255, 100·128/255, 50·128/255
        {TextureFormat::ARGB32, Color32(100, 50, 25, 128)},
        {TextureFormat::RGB24, Color32(200, 100, 50, 128)},
        {TextureFormat::RGB565, Color32(200, 100, 50, 128)},
    };
    // The same file is decoded again for each format, so nothing but the format can explain a
    // difference.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Texture2D* texture = TextureHelper::Instance()->LoadImageToTexture("file://" + path, false, c.format);
        ASSERT_NE(texture, nullptr);
        // The sizes are asserted, not just expected, because the pixel indexes below need exactly
        // two pixels.
        ASSERT_EQ(texture->Width(), 1);
        ASSERT_EQ(texture->Height(), 2);
        const std::vector<Color32> pixels = texture->GetPixels32();
        EXPECT_EQ(pixels[1], c.top);                          // row 1 is the file's top row
        // With alpha 255 the factor is 255/255 = 1, so this holds with or without premultiplying.
        EXPECT_EQ(pixels[0], Color32(0, 0, 255, 255));        // opaque pixels keep their colour
        EXPECT_EQ(texture->WrapMode(), Engine::TextureWrapMode::Clamp);
    }
}

TEST_F(TextureProvidersTest, HelperRefusesUnreadableAndOutsidePaths) {
    // The extension is right but the bytes are not an image, so the refusal must come from
    // decoding.
    WriteStreaming("Pictures/notapicture.png", "plain text");
    // Four different reasons to refuse: no such file, undecodable content, a file outside the
    // streaming folder, and an address that is not a local file.
    const std::vector<std::string> paths = {
        streaming + "/Pictures/missing.png",
        streaming + "/Pictures/notapicture.png",
        "/etc/hostname",
        "https://example.com/picture.png",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Captured anew for each path, so a message from an earlier round cannot satisfy the
        // check.
        Engine::LogCapture log;
        EXPECT_EQ(TextureHelper::Instance()->LoadImageToTexture(path, false, TextureFormat::RGBA32), nullptr);
        EXPECT_TRUE(log.Contains("File <" + path + "> load error :: "));
    }
}

TEST_F(TextureProvidersTest, HelperNeverTurnsAMessagePointerIntoATexture) {
    TextureHelper* helper = TextureHelper::Instance();
    std::vector<Texture2D*> answers;
    // Puts a waiting request straight under "key1", so the messages below find it without a native
    // load having been started.
    helper->Requests()["key1"] = {[&](Texture2D* texture) { answers.push_back(texture); }, false,
                                  TextureFormat::RGBA32, "x.png"};
    Engine::LogCapture log;
    // Five messages follow: a large number as pointer, a zero pointer, an unknown key, text that
    // is not JSON, and a pointer sent as a string.
    helper->Native_AsyncLoadCallback(R"({"texturePtr": 140737488355328, "width": 4, "height": 4, "loadKey": "key1"})");
    helper->Native_AsyncLoadCallback(R"({"texturePtr": 0, "width": 4, "height": 4, "loadKey": "key1"})");
    helper->Native_AsyncLoadCallback(R"({"texturePtr": 12, "loadKey": "other"})");
    helper->Native_AsyncLoadCallback("{not json");
    helper->Native_AsyncLoadCallback(R"({"texturePtr": "12", "loadKey": "key1"})");
    // The braces make a list of one null entry. So the waiting callback ran once for all five
    // messages, and no number from a message was passed on as a texture.
    EXPECT_EQ(answers, std::vector<Texture2D*>{nullptr});
    // Being answered does not remove the request: the entry is still there after the last message.
    EXPECT_EQ(helper->Requests().count("key1"), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
}

TEST_F(TextureProvidersTest, HelperIsOneHiddenObjectForTheRun) {
    TextureHelper* helper = TextureHelper::Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetGameObject()->Name(), "TextureHelper");
    // Repeated calls give the same object, so requests stored through one call are visible through
    // the next.
    EXPECT_EQ(TextureHelper::Instance(), helper);
    // The mapping is not one to one: RGB24 and ARGB32 both become the 32-bit format, while RGB565
    // keeps a 16-bit one.
    EXPECT_EQ(TextureHelper::TextureFormatToInternal(TextureFormat::Alpha8), TextureHelper::Format::Format_A8);
    EXPECT_EQ(TextureHelper::TextureFormatToInternal(TextureFormat::RGB24), TextureHelper::Format::Format_RGBA32);
    EXPECT_EQ(TextureHelper::TextureFormatToInternal(TextureFormat::RGB565), TextureHelper::Format::Format_RGB16);
    EXPECT_EQ(TextureHelper::TextureFormatToInternal(TextureFormat::ARGB32), TextureHelper::Format::Format_RGBA32);
}

// ---------------------------------------------------------------------------
// TextureManager
// ---------------------------------------------------------------------------

TEST_F(TextureProvidersTest, ManagerGivesAPlaceholderForAMissingPicture) {
    // The elements are all std::string because a loop over a braced list needs one common type.
    // Where the helper answers null for unreadable or outside paths, the manager still hands out a
    // usable texture.
    for (const std::string& path : {"file://" + streaming + "/missing.png", std::string("/etc/hostname"), std::string()}) {
        SCOPED_TRACE(path);
        Engine::LogCapture log;
        Texture2D* texture = TextureManager::LoadTexture(path, false);
        ASSERT_NE(texture, nullptr);
        // The placeholder is 4 by 4 and clamps like a loaded picture, so callers can use it
        // without a special case.
        EXPECT_EQ(texture->Width(), 4);
        EXPECT_EQ(texture->Height(), 4);
        EXPECT_EQ(texture->WrapMode(), Engine::TextureWrapMode::Clamp);
    }
}

TEST_F(TextureProvidersTest, ManagerDecodesEveryLoadIntoATextureOfItsOwn) {
    const std::string red = WritePng("Loader/red.png", 1, 1, {255, 0, 0, 255});
    const std::string green = WritePng("Loader/green.png", 2, 1, {0, 255, 0, 255, 0, 255, 0, 255});
    // Loaded before the two good pictures on purpose: the checks at the end then show whether
    // later loads wrote into it.
    Texture2D* missing = TextureManager::LoadTexture(streaming + "/Loader/none.png", false);
    Texture2D* first = TextureManager::LoadTexture("file://" + red, false);
    Texture2D* second = TextureManager::LoadTexture("file://" + green, true);
    // Different objects are required, as one shared texture would let the green load overwrite the
    // red pixels.
    ASSERT_NE(first, second);
    ASSERT_NE(first, missing);
    EXPECT_EQ(first->Width(), 1);
    EXPECT_EQ(first->GetPixels32()[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(second->Width(), 2);
    EXPECT_EQ(second->GetPixels32()[0], Color32(0, 255, 0, 255));
    // A failed load's placeholder is untouched by the loads after it.
    EXPECT_EQ(missing->Width(), 4);
    // The placeholder's pixels are fully transparent black.
    EXPECT_EQ(missing->GetPixels32()[0], Color32(0, 0, 0, 0));
}

TEST_F(TextureProvidersTest, ManagerAsyncLoadFillsItsBlackTextureLater) {
    const std::string red = WritePng("Loader/red.png", 1, 1, {255, 0, 0, 255});
    // Until the pixels arrive the texture has the size asked for, here 8 by 6.
    Texture2D* texture = TextureManager::LoadTextureAsync("file://" + red, false, 8, 6);
    // Sizes that are not positive are replaced: a width of 0 gives 4.
    Texture2D* gone = TextureManager::LoadTextureAsync("file://" + red, false, 0, -3);
    ASSERT_NE(texture, gone);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 6);
    EXPECT_EQ(gone->Width(), 4);
    // Two loads of the same file count separately, since each fills a texture of its own.
    EXPECT_EQ(TextureManager::LoadingCount(), 2u);
    // Takes the load out of the count at once, without a frame being stepped.
    TextureManager::UnloadTexture(gone);
    EXPECT_EQ(TextureManager::LoadingCount(), 1u);

    harness.Step(3);
    EXPECT_EQ(TextureManager::LoadingCount(), 0u);
    // The texture handed out earlier is filled in place and takes the file's size, going from 8
    // wide to 1. Callers keep their pointer.
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->GetPixels32()[0], Color32(255, 0, 0, 255));
    // Given back before its pixels came: it stays as it was handed out.
    EXPECT_EQ(gone->Width(), 4);
}

// A native loader stand-in that answers from its own thread.
class FakeLoader : public ITextureLoader {
public:
    // Keeps both callbacks so that the test can fire them when and from whichever thread it wants.
    void Init(Callback load, Callback fail) override {
        ++inits;
        onLoad = std::move(load);
        onFail = std::move(fail);
    }
    // Any path but "missing" is reported as a 32 by 16 picture, which is how the test steers a
    // load towards success or failure.
    TextureInfo GetInfo(const std::string& path) override { return {path != "missing", 32, 16}; }
    std::intptr_t LoadTexture(const std::string&, bool) override { return 0x1000; }
    // Each call gives a new handle: 0x2000 first, then 0x2001. The number later identifies the
    // load when the loader answers.
    std::intptr_t LoadTextureAsync(const std::string&, bool) override { return nextPointer++; }
    // Records handles in order, so a test can see which one was given back.
    void ReleaseTexture(std::intptr_t pointer) override { released.push_back(pointer); }
    void Deinit() override { ++deinits; }

    int inits = 0;
    int deinits = 0;
    // Starts away from the fixed 0x1000 of the immediate load, so the two kinds of handle cannot
    // be mistaken for each other.
    std::intptr_t nextPointer = 0x2000;
    std::vector<std::intptr_t> released;
    // Unset until Init has run, so the test fires them only after a load has gone through the
    // loader.
    Callback onLoad, onFail;
};

TEST_F(TextureProvidersTest, ManagerHandsLoadsToARegisteredLoader) {
    // The test shares ownership so it can still read the counters after the manager has moved on
    // to another loader.
    auto loader = std::make_shared<FakeLoader>();
    // Registering null must do no harm: the real loader registered next still works.
    TextureManager::RegisterLoader(nullptr);
    TextureManager::RegisterLoader(loader);
    Texture2D* now = TextureManager::LoadTexture("picture", false);
    // Checked after a load, so the test does not settle whether starting happens at registration
    // or at first use.
    EXPECT_EQ(loader->inits, 1);
    EXPECT_TRUE(TextureManager::IsExistExternalLoader());
    EXPECT_TRUE(now->IsExternal());
    EXPECT_EQ(now->GetNativeTexturePtr(), 0x1000);
    EXPECT_EQ(now->Width(), 32);
    // The loader's info says there is no such picture, so the result is an ordinary texture, not
    // one wrapping a native handle.
    EXPECT_FALSE(TextureManager::LoadTexture("missing", false)->IsExternal());

    Texture2D* first = TextureManager::LoadTextureAsync("picture", false, 0, 0);
    Texture2D* second = TextureManager::LoadTextureAsync("picture", false, 0, 0);
    // An asynchronous texture wraps the handle returned at the start until the loader reports a
    // final one.
    EXPECT_EQ(first->GetNativeTexturePtr(), 0x2000);
    EXPECT_EQ(TextureManager::LoadingCount(), 2u);

    // The loader answers on its own thread; the texture changes on the main loop.
    std::thread([&] {
        // The first number names the waiting load, the second is its new handle. So 0x2000 is to
        // become 0x3000.
        loader->onLoad(0x2000, 0x3000);
        // A failure ends the load but brings no handle, so the second texture keeps 0x2001.
        loader->onFail(0x2001, 0);
        // No load was ever given 0x9999, so this answer must be ignored.
        loader->onLoad(0x9999, 0x4000);
    }).join();
    // The count falls as soon as the loader answers, on the loader's thread, while the texture
    // still shows 0x2000 until a frame is stepped. A count of zero therefore does not mean the
    // textures are up to date.
    EXPECT_EQ(TextureManager::LoadingCount(), 0u);
    EXPECT_EQ(first->GetNativeTexturePtr(), 0x2000);
    harness.Step();
    EXPECT_EQ(first->GetNativeTexturePtr(), 0x3000);
    EXPECT_EQ(second->GetNativeTexturePtr(), 0x2001);

    TextureManager::UnloadTexture(first);
    // What is released is the handle held now, 0x3000, not the 0x2000 the load started with. The
    // braces make a list of one element, not a list of that size.
    EXPECT_EQ(loader->released, std::vector<std::intptr_t>{0x3000});

    auto next = std::make_shared<FakeLoader>();
    TextureManager::RegisterLoader(next);
    // Replacing a loader shuts the old one down during registration, exactly once.
    EXPECT_EQ(loader->deinits, 1);
    TextureManager::LoadTexture("picture", false);
    EXPECT_EQ(next->inits, 1);
}

// ---------------------------------------------------------------------------
// Providers and the cache
// ---------------------------------------------------------------------------

TEST_F(TextureProvidersTest, ResourceProviderAnswersEveryCallerOfOneLoad) {
    WriteResourcePng("Atlases/atlas", {10, 20, 30, 255});
    TextureProviderResources provider("Atlases/atlas");
    std::vector<Texture2D*> answers;
    // Two separate objects with the same body, so that they count as two callers and not as one
    // added twice.
    const TextureProvider::Callback first = [&](Texture2D* texture) { answers.push_back(texture); };
    const TextureProvider::Callback second = [&](Texture2D* texture) { answers.push_back(texture); };
    provider.LoadAsync("Atlases/atlas", TextureFormat::RGBA32, false, first);
    EXPECT_TRUE(provider.InProgress());
    // A caller that comes while the load runs waits with the first one.
    provider.LoadAsync("Atlases/atlas", TextureFormat::RGBA32, false, second);
    EXPECT_TRUE(answers.empty());

    // The limit of 10 turns a load that never finishes into a failure here instead of a hang.
    ASSERT_TRUE(harness.StepUntil([&] { return provider.IsLoaded(); }, 10));
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_NE(answers[0], nullptr);
    // Both callers get the same pointer: the load ran once and its texture is shared.
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[0]->GetPixels32()[0], Color32(10, 20, 30, 255));

    // Loaded: the next caller is answered at once with the same texture.
    provider.LoadAsync("Atlases/atlas", TextureFormat::RGBA32, false, first);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], answers[0]);
    // The immediate load also returns the finished texture instead of making another.
    EXPECT_EQ(provider.Load("Atlases/atlas", TextureFormat::RGBA32, false), answers[0]);

    // A raw pointer would dangle after the unload. The reference reads as null once the texture is
    // destroyed, which makes the destruction testable.
    Engine::Ref<Texture2D> loaded = answers[0];
    provider.UnloadTexture();
    EXPECT_EQ(provider.State(), TextureState::NotLoaded);
    EXPECT_EQ(provider.Texture(), nullptr);
    // Checked without stepping a frame, so the texture is already gone when the unload returns.
    EXPECT_EQ(loaded.Get(), nullptr);
}

TEST_F(TextureProvidersTest, ResourceProviderStoppedOrMissingLoads) {
    TextureProviderResources missing("Atlases/none");
    // A non-null marker that is never dereferenced. It separates a callback that received null
    // from one that never ran.
    Texture2D* answer = reinterpret_cast<Texture2D*>(1);
    missing.LoadAsync("Atlases/none", TextureFormat::RGBA32, false, [&](Texture2D* texture) { answer = texture; });
    harness.Step(3);
    // A load that finds nothing still ends as loaded, with a null texture. Callers must test the
    // texture, not the state.
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_EQ(answer, nullptr);

    WriteResourcePng("Atlases/atlas", {1, 2, 3, 255});
    TextureProviderResources stopped("Atlases/atlas");
    int calls = 0;
    stopped.LoadAsync("Atlases/atlas", TextureFormat::RGBA32, false, [&](Texture2D*) { ++calls; });
    // Stopping before any frame has run must drop the waiting callback for good: three frames
    // later it has not been called.
    stopped.StopLoading();
    harness.Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stopped.State(), TextureState::NotLoaded);
    // A load at once still works after a stopped one.
    EXPECT_NE(stopped.Load("Atlases/atlas", TextureFormat::RGBA32, false), nullptr);
    EXPECT_TRUE(stopped.IsLoaded());
}

TEST_F(TextureProvidersTest, StoppedResourceLoadLeavesTheProviderIdleForTheNextOne) {
    WriteResourcePng("Atlases/atlas", {1, 2, 3, 255});
    // Taken from the cache so that the cache's own count of unfinished loads covers this provider.
    // The cast gives null if another kind of provider was made.
    auto* provider = dynamic_cast<TextureProviderResources*>(
        TextureCache::GetProviderForPath("Atlases/atlas", TextureDataSource::Resources));
    ASSERT_NE(provider, nullptr);
    std::vector<std::string> answers;
    TextureCache::LoadTextureAsync("Atlases/atlas", TextureDataSource::Resources, TextureFormat::RGBA32, false,
                                   [&](Texture2D*) { answers.push_back("stopped"); });
    provider->StopLoading();
    // No frame lies between the stop and this check: the provider counts as idle as soon as it is
    // stopped.
    EXPECT_FALSE(TextureCache::HasIncompleteDownloads());

    Texture2D* answer = nullptr;
    TextureCache::LoadTextureAsync("Atlases/atlas", TextureDataSource::Resources, TextureFormat::RGBA32, false,
                                   [&](Texture2D* texture) {
                                       // Each callback leaves its own word, so the final list
                                       // shows that the second load did not revive the stopped
                                       // caller.
                                       answers.push_back("next");
                                       answer = texture;
                                   });
    EXPECT_TRUE(TextureCache::HasIncompleteDownloads());
    ASSERT_TRUE(harness.StepUntil([&] { return provider->IsLoaded(); }, 10));
    EXPECT_EQ(answers, (std::vector<std::string>{"next"}));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetPixels32()[0], Color32(1, 2, 3, 255));
    EXPECT_FALSE(TextureCache::HasIncompleteDownloads());
}

TEST_F(TextureProvidersTest, StreamProviderLoadsInsideTheCall) {
    const std::string path = WritePng("Atlases/a.png", 1, 2, HALF_ORANGE_OVER_BLUE);
    TextureProviderStream provider(path);
    Texture2D* answer = nullptr;
    // A stream load finishes and answers before this call returns, so the checks below need no
    // stepped frame.
    provider.LoadAsync(path, TextureFormat::RGBA32, false, [&](Texture2D* texture) { answer = texture; });
    ASSERT_TRUE(provider.IsLoaded());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetPixels32()[1], Color32(100, 50, 25, 128));
    // Equal pointers show that the file is not decoded into a second texture.
    EXPECT_EQ(provider.Load(path, TextureFormat::RGBA32, false), answer);

    Engine::Ref<Texture2D> loaded = answer;
    provider.UnloadTexture();
    // One frame is allowed to pass before the texture has to be gone.
    harness.Step();
    EXPECT_EQ(loaded.Get(), nullptr);
    EXPECT_EQ(provider.State(), TextureState::NotLoaded);
}

TEST_F(TextureProvidersTest, CacheKeepsOneProviderPerPathAndUnloadsByTexture) {
    const std::string path = WritePng("Atlases/a.png", 1, 1, {5, 6, 7, 255});
    TextureProvider* provider = TextureCache::GetProviderForPath(path, TextureDataSource::StreamingAssets);
    // The source matters only when a path is first seen. Asked again with Resources, the cache
    // returns the stream provider it already has.
    EXPECT_EQ(TextureCache::GetProviderForPath(path, TextureDataSource::Resources), provider);
    EXPECT_NE(dynamic_cast<TextureProviderStream*>(provider), nullptr);
    // Only the provider is created here; no load is asked of it, so the address need not exist.
    EXPECT_NE(dynamic_cast<TextureProviderWWW*>(TextureCache::GetProviderForPath("https://x", TextureDataSource::WWW)), nullptr);

    Texture2D* texture = TextureCache::LoadTexture(path, TextureDataSource::StreamingAssets, TextureFormat::RGBA32, false);
    ASSERT_NE(texture, nullptr);
    // The cache is given just the texture and must find the provider that holds it.
    TextureCache::UnloadTexture(texture);
    EXPECT_FALSE(provider->IsLoaded());
    // The cast picks the overload taking a texture. Null here, and an unknown path in the next
    // call, must both pass without effect.
    TextureCache::UnloadTexture(static_cast<Texture2D*>(nullptr));
    TextureCache::UnloadTexture("never stored");

    // The ending _2x or _4x is swapped for the platform's name, and a path without such an ending
    // comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> platformCases = {
        {"Atlases/atlas_2x.png", "Atlases/atlas_hd.png"},
        {"Atlases/atlas_4x.png", "Atlases/atlas_hd.png"},
        {"Atlases/atlas.png", "Atlases/atlas.png"},
    };
    // Has to come before the platform is set, as it shows that paths are left alone until then.
    EXPECT_EQ(TextureCache::PlatformPath("Atlases/atlas_2x.png"), "Atlases/atlas_2x.png");
    TextureCache::SetCurrentPlatform("hd");
    for (const auto& [path, expected] : platformCases) EXPECT_EQ(TextureCache::PlatformPath(path), expected);
}

// ---------------------------------------------------------------------------
// Downloads
// ---------------------------------------------------------------------------

TEST_F(TextureProvidersTest, DownloadsOtherThanHttpsAreRefusedAtOnce) {
    // Declared as std::string because the list holds plain literals, which could not be joined
    // with + for the message below.
    for (const std::string url : {"http://example.com/picture.png", "file:///etc/passwd", "ftp://example.com/a.png"}) {
        SCOPED_TRACE(url);
        Engine::LogCapture log;
        TextureProviderWWW provider(url);
        bool answered = false;
        // Turns true only if the callback runs and its texture is null, so one flag covers both
        // conditions.
        provider.LoadAsync(url, TextureFormat::RGBA32, false, [&](Texture2D* texture) { answered = texture == nullptr; });
        // No frame is stepped first: the refusal is complete when LoadAsync returns.
        EXPECT_TRUE(provider.IsLoaded());
        EXPECT_TRUE(answered);
        EXPECT_TRUE(log.Contains("Can't download texture by url : " + url + "\nrefused"));
    }
}

#if VELMORA_LOOPBACK_HTTP

// Adds a local HTTP server to the picture fixture, so downloads run over a real connection without
// leaving the machine.
class TextureDownloadTest : public TextureProvidersTest {
protected:
    TextureDownloadTest() {
        // The handlers run on the server's threads, so they capture nothing and build each reply
        // from local data.
        server.server.Get("/red.png", [](const httplib::Request&, httplib::Response& response) {
            const std::vector<std::uint8_t> png = EngineTests::MakePng(1, 1, 4, {255, 0, 0, 255});
            response.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        // A successful reply whose body is no image, which lets a test reach the decoding failure
        // after a completed download.
        server.server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("not a picture", "text/plain");
        });
    }
    // Steps frames with short real pauses until `done` holds (10 s at most).
    bool StepUntilReal(const std::function<bool()>& done) {
        // A steady clock, so a change of the system time cannot shorten or stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Both halves are needed: the frame delivers finished downloads on the main loop, and
            // the pause gives the network real time to progress.
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the last frame before the deadline still counts
        // as success.
        return done();
    }

    // As a member of the derived class it is destroyed before the base fixture, so the server is
    // gone before the harness is torn down.
    Testing::LoopbackServer server;
};

TEST_F(TextureDownloadTest, DownloadFromALoopbackServer) {
    const std::string url = server.Url("/red.png");
    Texture2D* answer = nullptr;
    TextureCache::LoadTextureAsync(url, TextureDataSource::WWW, TextureFormat::RGBA32, false,
                                   [&](Texture2D* texture) { answer = texture; });
    // Still unfinished however fast the server is, because no frame has been stepped to deliver
    // the result.
    EXPECT_TRUE(TextureCache::HasIncompleteDownloads());
    TextureProvider* provider = TextureCache::GetProviderForPath(url, TextureDataSource::WWW);
    ASSERT_TRUE(StepUntilReal([&] { return provider->IsLoaded(); }));
    EXPECT_FALSE(TextureCache::HasIncompleteDownloads());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetPixels32()[0], Color32(255, 0, 0, 255));
    // Loading at once works here because the texture is already held; nothing is downloaded again.
    EXPECT_EQ(provider->Load(url, TextureFormat::RGBA32, false), answer);
}

TEST_F(TextureDownloadTest, RefusedAndFailedDownloadsAnswerNull) {
    const std::string port = std::to_string(server.port);
    // The first three are turned down by their address alone, even http to localhost by name on
    // the right port. The last two connect and then fail, one on content that is no picture and
    // one on a path with no handler.
    const std::vector<std::string> urls = {
        "http://localhost:" + port + "/red.png",
        "file://" + streaming + "/red.png",
        "ftp://127.0.0.1:" + port + "/red.png",
        server.Url("/text"),
        server.Url("/none.png"),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        Engine::LogCapture log;
        TextureProviderWWW provider(url);
        // Starts as a non-null marker, so the null check below fails if the callback never ran.
        Texture2D* answer = reinterpret_cast<Texture2D*>(1);
        provider.LoadAsync(url, TextureFormat::RGBA32, false, [&](Texture2D* texture) { answer = texture; });
        ASSERT_TRUE(StepUntilReal([&] { return provider.IsLoaded(); }));
        EXPECT_EQ(answer, nullptr);
        EXPECT_TRUE(log.Contains("Can't download texture by url : " + url + "\n"));
    }
    // Only the two loopback http URLs reached the server; the others were refused first.
    EXPECT_EQ(server.hits, 2);
}

TEST_F(TextureDownloadTest, WithoutTheAllowanceLoopbackHttpIsRefusedToo) {
    // Must be switched off before LoadAsync, since the address is judged inside that call.
    Engine::WebRequest::SetLoopbackHttpAllowedForTests(false);
    TextureProviderWWW provider(server.Url("/red.png"));
    Engine::LogCapture log;
    // A null callback is accepted: the load still ends as loaded and still logs its reason.
    provider.LoadAsync(server.Url("/red.png"), TextureFormat::RGBA32, false, nullptr);
    EXPECT_TRUE(provider.IsLoaded());
    EXPECT_TRUE(log.Contains("only https"));
    // The refusal happens before any request is sent.
    EXPECT_EQ(server.hits, 0);
}

TEST_F(TextureDownloadTest, CannotLoadAtOnceAndStopsADownloadOnUnload) {
    Engine::LogCapture log;
    TextureProviderWWW provider(server.Url("/red.png"));
    // Nothing has been downloaded yet and a download cannot finish within the call, so the answer
    // is null plus a log message.
    EXPECT_EQ(provider.Load(server.Url("/red.png"), TextureFormat::RGBA32, false), nullptr);
    EXPECT_TRUE(log.Contains("TextureProviderWWW.Load : cant load instatly from WWW"));

    int calls = 0;
    provider.LoadAsync(server.Url("/red.png"), TextureFormat::RGBA32, false, [&](Texture2D*) { ++calls; });
    // Unloading during a download also cancels it and forgets the waiting caller.
    provider.UnloadTexture();
    EXPECT_EQ(provider.State(), TextureState::NotLoaded);
    harness.Step(3);
    // Gives the server real time to reply, and the frames after it give a late reply its chance to
    // be delivered. Without both, a cancelled download that still answered could go unnoticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    harness.Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(provider.State(), TextureState::NotLoaded);
}

TEST_F(TextureDownloadTest, StoppedDownloadLeavesTheProviderIdleForTheNextOne) {
    const std::string url = server.Url("/red.png");
    auto* provider = dynamic_cast<TextureProviderWWW*>(TextureCache::GetProviderForPath(url, TextureDataSource::WWW));
    ASSERT_NE(provider, nullptr);
    int stoppedCalls = 0;
    provider->LoadAsync(url, TextureFormat::RGBA32, false, [&](Texture2D*) { ++stoppedCalls; });
    provider->StopLoading();
    EXPECT_FALSE(TextureCache::HasIncompleteDownloads());

    Texture2D* answer = nullptr;
    // Runs on the very provider that was just stopped, so a leftover reply or state from the first
    // download would show up here.
    provider->LoadAsync(url, TextureFormat::RGBA32, false, [&](Texture2D* texture) { answer = texture; });
    EXPECT_TRUE(TextureCache::HasIncompleteDownloads());
    ASSERT_TRUE(StepUntilReal([&] { return provider->IsLoaded(); }));
    // The first caller stays unanswered even though the same address has now loaded.
    EXPECT_EQ(stoppedCalls, 0);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetPixels32()[0], Color32(255, 0, 0, 255));
    EXPECT_FALSE(TextureCache::HasIncompleteDownloads());
}

#endif // VELMORA_LOOPBACK_HTTP

} // namespace
