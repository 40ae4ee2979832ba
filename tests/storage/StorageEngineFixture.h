// A headless engine with a launched foundation for the storage-file tests: its data folder
// outlives a restart, so a test can quit the app (which saves at LatePause) and start it
// again on the same files. The process-wide registry, cache and singletons start empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "StorageTestSupport.h"
#include "engine/app/Application.h"
#include "engine/runtime/Harness.h"
#include "framework/CairnFoundation.h"
#include "framework/CairnHostBuilder.h"
#include "storage/Player.h"
#include "storage/StorageFilesDataManager.h"
#include "storage/StoragesManager.h"

namespace StorageTesting {

class StorageEngineFixture : public ::testing::Test {
protected:
    StorageEngineFixture() {
        ForgetStorageState();
        Start();
    }

    ~StorageEngineFixture() override {
        ForgetStorageState();
        harness.reset();
    }

    // Quits the app (the foundation's LatePause saves every loaded file), forgets every
    // storage object of the process, and starts a new app on the same data folder.
    void Restart() {
        harness.reset();
        ForgetStorageState();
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

    void ForgetStorageState() {
        Cairn::StorageFilesDataManager::ResetForTests();
        Cairn::StoragesManager::ResetForTests();
        Player::ResetForTests();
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
