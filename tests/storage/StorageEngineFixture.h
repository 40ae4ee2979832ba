// A headless engine with a launched foundation for the storage-file tests: its data folder
// outlives a restart, so a test can quit the app (which saves at LatePause) and start it
// again on the same files. The registry, cache and singletons live with the runtime, so each
// start begins with them empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "StorageTestSupport.h"
#include "engine/app/Application.h"
#include "engine/runtime/Harness.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "storage/savedata/Player.h"
#include "storage/storages/StorageFilesDataManager.h"
#include "storage/storages/StoragesManager.h"

namespace StorageTesting {

class StorageEngineFixture : public ::testing::Test {
protected:
    StorageEngineFixture() { Start(); }

    ~StorageEngineFixture() override { harness.reset(); }

    // Quits the app (the foundation's LatePause saves every loaded file; every storage object
    // goes with the runtime) and starts a new app on the same data folder.
    void Restart() {
        harness.reset();
        Start();
    }

    // Sends the app to the background and back, as the platform does.
    void PauseAndResume() {
        harness->Pause();
        harness->Step();
        harness->Resume();
        harness->Step();
    }

    // The file of a storage file with this id in the internal storage folder.
    std::string InternalFile(const std::string& name) const {
        return (std::filesystem::path(Cairn::CairnFoundation::Instance()->InternalStoragePath()) / name).string();
    }

    ScratchFolder folder;
    std::unique_ptr<Engine::Harness> harness;

private:
    void Start() {
        Engine::HarnessOptions options;
        options.dataFolder = folder.Root() / "data";
        harness = std::make_unique<Engine::Harness>(options);
        Cairn::CairnFoundation::CreateHost();
        Cairn::CairnFoundation* foundation = Cairn::CairnFoundation::Instance();
        foundation->RunStage2();
        foundation->RunStage3();
        harness->Step();
    }
};

} // namespace StorageTesting
