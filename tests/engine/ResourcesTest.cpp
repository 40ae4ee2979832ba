// Resources by path: each kind from its files, null for missing paths and other kinds,
// one load per asset, root precedence, registrations and templates, and unloading that
// frees exactly the assets nothing refers to.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/resources/SettingsAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"

#include "ResourcesTestImages.h"
#include "ResourcesTestSupport.h"

namespace {

using namespace Engine;
using EngineTests::ScratchResourceRoot;

// A settings class that points at a texture, for the unloading of chains.
class SkinSettings : public ScriptableObject {
public:
    Ref<Texture2D> picture;
    // The name given to the visitor is the key the JSON file uses, so "picture" has to match on
    // both sides for the reference to be filled in.
    void Describe(FieldVisitor& v) override { v("picture", picture); }
};

// Three 16-bit mono samples, so the data chunk holds 6 bytes and is the last thing in the file.
std::vector<std::uint8_t> ShortWav() {
    EngineTests::WavSpec spec;
    spec.samples = EngineTests::Pcm16({100, -100, 200});
    return EngineTests::BuildWav(spec);
}

// Whether the object behind a remembered token still exists.
bool Alive(const std::weak_ptr<detail::LifeToken>& life) {
    // Takes a token and not the asset pointer, which may dangle after an unload. The token itself
    // can be held elsewhere, so a successful lock is not enough and its object is checked too.
    auto token = life.lock();
    return token && token->object;
}

class ResourcesTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the root is removed while the runtime still
    // exists.
    Harness harness;
    ScratchResourceRoot root;
};

TEST_F(ResourcesTest, Resources_EachKindLoadsByPathWithoutExtension) {
    root.Write("Data/table.csv", "a,b\n1,2\n");
    // The length is given because the first byte is zero, and a plain C string would end there
    // with nothing in it.
    root.Write("Data/blob.bytes", std::string("\0\1\2", 3));
    root.Write("Data/doc.xml", "<a/>");
    root.Write("Data/notes.txt", "\xEF\xBB\xBFhello");
    root.Write("Textures/Spark.png", EngineTests::RedOverBluePng());
    root.Write("Audio/SFX/test_click.wav", ShortWav());

    TextAsset* csv = Resources::Load<TextAsset>("Data/table");
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->Text(), "a,b\n1,2\n");
    // The name is the last part of the path, without folders or extension.
    EXPECT_EQ(csv->Name(), "table");
    TextAsset* blob = Resources::Load<TextAsset>("Data/blob");
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->Bytes().size(), 3u);
    EXPECT_NE(Resources::Load<TextAsset>("Data/doc"), nullptr);
    TextAsset* notes = Resources::Load<TextAsset>("Data/notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Text(), "hello");        // the byte-order mark is not text
    // Three mark bytes and five letters make 8.
    EXPECT_EQ(notes->Bytes().size(), 8u);     // but stays in the bytes

    Texture2D* spark = Resources::Load<Texture2D>("Textures/Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Name(), "Spark");
    // The image is one pixel wide and two high with red on top, so red at y = 1 shows that pixel
    // rows count from the bottom up.
    EXPECT_EQ(spark->GetPixel(0, 1), Color(1, 0, 0, 1));

    AudioClip* click = Resources::Load<AudioClip>("Audio/SFX/test_click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Samples(), 3);
    EXPECT_EQ(click->Name(), "test_click");
}

TEST_F(ResourcesTest, Resources_MissingPathsAndOtherKindsGiveNullQuietly) {
    // The unknown type must not matter to a texture request: the log has to stay empty although
    // this file exists under the requested path.
    root.Write("Settings/Sphere.json", R"({"$type": "NoSuchType"})");
    root.Write("Textures/Spark.png", EngineTests::RedOverBluePng());
    LogCapture log;
    EXPECT_EQ(Resources::Load<Texture2D>("Settings/Sphere"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Textures/Spark"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Textures/Spark"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Nope"), nullptr);
    EXPECT_EQ(Resources::Load("Nope/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Spark.png"), nullptr);  // paths carry no extension
    EXPECT_TRUE(log.Entries().empty());
}

// Unlike a missing path, a malformed one is reported. The file exists, and the file system itself
// would resolve forms such as a doubled slash or a dot step to it, so the null comes from the
// check on the path. A new capture for each path keeps the error counts apart.
TEST_F(ResourcesTest, Resources_PathsLeavingTheRootAreRefused) {
    root.Write("Inside/secret.txt", "x");
    for (const char* path : {"../Inside/secret", "/Inside/secret", "Inside//secret", "Inside/./secret", "Inside\\secret"}) {
        LogCapture log;
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogType::Error), 1u) << path;
    }
}

TEST_F(ResourcesTest, Resources_AnAssetIsLoadedOnceAndCached) {
    root.Write("Data/notes.txt", "first");
    TextAsset* first = Resources::Load<TextAsset>("Data/notes");
    // Changing the file between loads tells a cached asset from one read again: the same pointer
    // must come back with the old text, whether the load names a kind or not.
    root.Write("Data/notes.txt", "second");
    EXPECT_EQ(Resources::Load<TextAsset>("Data/notes"), first);
    EXPECT_EQ(Resources::Load("Data/notes"), first);
    EXPECT_EQ(first->Text(), "first");
}

TEST_F(ResourcesTest, Resources_UnloadUnusedAssetsFreesOnlyUnreferencedOnes) {
    root.Write("Data/kept.txt", "kept");
    root.Write("Data/dropped.txt", "dropped");
    Ref<TextAsset> kept = Resources::Load<TextAsset>("Data/kept");
    // A raw pointer does not keep an asset loaded, whereas the Ref above does.
    TextAsset* dropped = Resources::Load<TextAsset>("Data/dropped");
    ASSERT_TRUE(kept);
    ASSERT_NE(dropped, nullptr);
    // Taken before the unload, because the pointer may not be followed once the asset is gone.
    std::weak_ptr<detail::LifeToken> droppedLife = dropped->LifeToken();

    AsyncOperation operation = Resources::UnloadUnusedAssets();
    // The operation is already done when the call returns, so the results can be checked without
    // stepping a frame.
    EXPECT_TRUE(operation.IsDone());
    EXPECT_FALSE(Alive(droppedLife));
    ASSERT_TRUE(kept);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/kept"), kept.Get());

    // An unloaded asset is read again on the next load.
    TextAsset* reloaded = Resources::Load<TextAsset>("Data/dropped");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->Text(), "dropped");
}

TEST_F(ResourcesTest, Resources_UnloadFreesAssetsReferencedOnlyByUnusedAssets) {
    // The type has to be known by this name before the load, which finds the class through "$type"
    // in the file.
    ScriptableObject::RegisterType<SkinSettings>("SkinSettings");
    root.Write("Textures/skin.png", EngineTests::RedOverBluePng());
    root.Write("Settings/Skin.json", R"({"$type": "SkinSettings", "picture": {"$ref": "Textures/skin"}})");
    auto* skin = Resources::Load<SkinSettings>("Settings/Skin");
    ASSERT_NE(skin, nullptr);
    ASSERT_TRUE(skin->picture);
    std::weak_ptr<detail::LifeToken> skinLife = skin->LifeToken();
    std::weak_ptr<detail::LifeToken> pictureLife = skin->picture->LifeToken();

    // The skin still refers to the picture, but nothing holds the skin. One pass must free both,
    // so a reference counts only when its owner is itself in use.
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Alive(skinLife));
    EXPECT_FALSE(Alive(pictureLife));
}

TEST_F(ResourcesTest, Resources_RegisteredAssetsSurviveUnloadUntilUnregistered) {
    // No Ref holds this texture, so after registration only the entry in Resources can keep it
    // through the unload.
    Texture2D* made = CreateAsset<Texture2D>(2, 2);
    std::weak_ptr<detail::LifeToken> life = made->LifeToken();
    ASSERT_TRUE(Resources::Register("Materials/Generated", made));
    Resources::UnloadUnusedAssets();
    ASSERT_TRUE(Alive(life));
    EXPECT_EQ(Resources::Load<Texture2D>("Materials/Generated"), made);
    EXPECT_EQ(Resources::Load<TextAsset>("Materials/Generated"), nullptr);

    // Registering null takes the entry away. Nothing holds the texture any more, so the next
    // unload frees it.
    ASSERT_TRUE(Resources::Register("Materials/Generated", nullptr));
    EXPECT_EQ(Resources::Load<Texture2D>("Materials/Generated"), nullptr);
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Alive(life));
}

// No file is written here: the path is answered by the harness's registration alone, and asking
// for another kind still gives null.
TEST_F(ResourcesTest, Resources_TemplatesComeFromTheRuntime) {
    Template* camera = harness.RegisterTemplate("Prefabs/worldCamera", [](GameObject&) {});
    EXPECT_EQ(Resources::Load<Template>("Prefabs/worldCamera"), camera);
    EXPECT_EQ(Resources::Load("Prefabs/worldCamera"), camera);
    EXPECT_EQ(Resources::Load<TextAsset>("Prefabs/worldCamera"), nullptr);
}

TEST_F(ResourcesTest, Resources_EarlierRootsWinUnlessARootIsAddedFirst) {
    // The tag keeps the folders apart. Their names are otherwise built from the process id and
    // test name, and a second root with the same name would delete the first one's files as it is
    // constructed.
    ScratchResourceRoot later("later");
    root.Write("Data/who.txt", "earlier");
    later.Write("Data/who.txt", "later");
    later.Write("Data/only.png", EngineTests::RedOverBluePng());
    root.Write("Data/only.txt", "text in the earlier root");
    EXPECT_EQ(Resources::Load<TextAsset>("Data/who")->Text(), "earlier");
    // A kind the earlier root lacks comes from the later one.
    EXPECT_NE(Resources::Load<Texture2D>("Data/only"), nullptr);

    // Drops the cached "Data/who", which nothing refers to. Without this the load below would be
    // answered from the cache with "earlier", whatever the order of the roots.
    Resources::UnloadUnusedAssets();
    ScratchResourceRoot first("first", RootOrder::First);
    first.Write("Data/who.txt", "first");
    EXPECT_EQ(Resources::Roots().front(), first.Folder().string());
    EXPECT_EQ(Resources::Load<TextAsset>("Data/who")->Text(), "first");
}

TEST_F(ResourcesTest, Resources_SameNamedFilesServeEachRequestedKind) {
    root.Write("Mixed/thing.png", EngineTests::RedOverBluePng());
    root.Write("Mixed/thing.txt", "words");
    root.Write("Mixed/Shout.PNG", EngineTests::RedOverBluePng());
    EXPECT_NE(Resources::Load<Texture2D>("Mixed/thing"), nullptr);
    ASSERT_NE(Resources::Load<TextAsset>("Mixed/thing"), nullptr);
    // The load without a kind returns a general object pointer, so the cast shows which of the two
    // files was picked.
    EXPECT_NE(dynamic_cast<TextAsset*>(Resources::Load("Mixed/thing")), nullptr);  // text comes first
    EXPECT_NE(Resources::Load<Texture2D>("Mixed/Shout"), nullptr);  // extensions in any case
}

TEST_F(ResourcesTest, Resources_BrokenFilesGiveNullWithAnError) {
    root.Write("Broken/picture.png", std::string("not a picture"));
    std::vector<std::uint8_t> wav = ShortWav();
    // The header still claims 6 bytes of samples while only 4 are left.
    wav.pop_back();  // two bytes short of what the data chunk claims
    wav.pop_back();
    root.Write("Broken/sound.wav", wav);
    LogCapture log;
    EXPECT_EQ(Resources::Load<Texture2D>("Broken/picture"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Broken/sound"), nullptr);
    // One error for each broken file: a file that is there but cannot be decoded is reported,
    // while a missing one is not.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(ResourcesTest, Resources_LoadAllListsAKindUnderAFolderByPath) {
    root.Write("Cards/b.txt", "b");
    root.Write("Cards/a.txt", "a");
    root.Write("Cards/Deep/c.csv", "c");
    root.Write("Cards/picture.png", EngineTests::RedOverBluePng());
    root.Write("Other/d.txt", "d");
    TextAsset* registered = CreateAsset<TextAsset>("r", "r");
    Resources::Register("Cards/Zed/registered", registered);

    // The slash at the end is optional, as the calls below leave it out.
    std::vector<TextAsset*> texts = Resources::LoadAll<TextAsset>("Cards/");
    std::vector<std::string> names;
    for (TextAsset* text : texts) names.push_back(std::string(text->Text()));
    // These are the texts, not the asset names. Paths sort by character code, where capitals come
    // before small letters, so "Deep" and "Zed" precede "a" and "b". Subfolders and registered
    // assets are included, and "Other/d" is not.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "r", "a", "b"}));  // Deep/c, Zed/registered, a, b
    EXPECT_EQ(Resources::LoadAll<Texture2D>("Cards").size(), 1u);
    // Three text files, one picture and the registered asset.
    EXPECT_EQ(Resources::LoadAll<Object>("Cards").size(), 5u);
    Resources::Register("Cards/Zed/registered", nullptr);
}

TEST_F(ResourcesTest, Resources_UnloadAssetNullsHandlesAndRefusesSceneObjects) {
    root.Write("Data/notes.txt", "words");
    Ref<TextAsset> notes = Resources::Load<TextAsset>("Data/notes");
    ASSERT_TRUE(notes);
    // Unlike the sweep for unused assets, this frees the asset even though a Ref still holds it.
    // The handle then tests as empty without being reset.
    Resources::UnloadAsset(notes.Get());
    EXPECT_FALSE(notes);
    TextAsset* again = Resources::Load<TextAsset>("Data/notes");
    ASSERT_NE(again, nullptr);

    GameObject* object = GameObject::Create("Thing");
    LogCapture log;
    // A scene object is not an asset: the call logs an error and leaves the object alone, not even
    // marked for later destruction.
    Resources::UnloadAsset(object);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_FALSE(object->IsMarkedForDestroy());
}

TEST_F(ResourcesTest, Resources_LoadAsyncCompletesOnTheNextFrame) {
    root.Write("Textures/Spark.png", EngineTests::RedOverBluePng());
    ResourceRequest request = Resources::LoadAsync<Texture2D>("Textures/Spark");
    EXPECT_FALSE(request.IsDone());
    // The asset can already be read while the request is not done; only the done flag waits for
    // the frame.
    EXPECT_NE(request.Asset<Texture2D>(), nullptr);
    harness.Step();
    EXPECT_TRUE(request.IsDone());
    // The request and a direct load share one cached asset.
    EXPECT_EQ(request.Asset(), Resources::Load<Texture2D>("Textures/Spark"));
}

// A plain TEST, because the fixture would create a Harness and with it a runtime. A missing path
// still gives null here; the exception comes only when there is a file to load.
TEST(ResourcesNoRuntimeTest, Resources_LoadingAFileNeedsARuntime) {
    ScratchResourceRoot root;
    root.Write("Data/notes.txt", "words");
    EXPECT_EQ(Resources::Load("Data/missing"), nullptr);
    EXPECT_THROW(Resources::Load("Data/notes"), std::logic_error);
}

} // namespace
