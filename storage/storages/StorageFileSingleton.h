// The base of a data class kept in one storage file: one object per class and runtime,
// loaded from its file on first use (or made from the class's defaults), kept until the
// runtime ends, and saved with every other loaded file at each LatePause.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/runtime/ServiceState.h"
#include "storage/storages/IStorageFileData.h"
#include "storage/storages/StorageFileUtils.h"
#include "storage/storages/StorageFilesDataManager.h"

namespace Cairn {

// Derive as `class Player : public StorageFileSingleton<Player>`; T has a public
// parameterless constructor. T's DescribeMembers lists its own members and then calls
// StorageFileSingleton<T>::DescribeMembers, which writes "storageFileVersion".
template <class T>
class StorageFileSingleton : public IStorageFileData {
public:
    // The current runtime's object: on first use (and the first use after a clear-data wipe) a
    // fresh T asks for its definition (its own, or the default one), the cache loads the
    // file (the fresh object reset to defaults when nothing could be read) or gives the
    // object it holds, the object keeps the definition and OnAfterLoad runs with the
    // instance already set. Throws std::logic_error when the file id holds another class.
    static T& Instance();

    // Writes this object's file now (StorageFilesDataManager::Save with the kept definition).
    void Save() { StorageFilesDataManager::Instance().Save(_fileDefinition); }

    // Written into every file as "storageFileVersion"; never read back.
    virtual std::string StorageFileVersion() const { return StorageFileUtils::DefaultVersion; }

    // Puts the object into its first-run state.
    void ResetToDefault() override = 0;

    void DescribeMembers(MemberVisitor& v) override { v.ReadOnly("storageFileVersion", StorageFileVersion()); }

protected:
    // The file this class lives in; none for the default definition.
    virtual StorageFileDefinitionPtr GetFileDefinition() const { return nullptr; }
    // Runs once, right after the first load.
    virtual void OnAfterLoad() {}

private:
    // The object of the current runtime and the clear-data count
    // (StorageFilesDataManager::ResetGeneration) it was taken at.
    struct Slot {
        std::shared_ptr<T> instance;
        std::uint64_t generation = 0;
    };
    StorageFileDefinitionPtr _fileDefinition;
};

template <class T>
T& StorageFileSingleton<T>::Instance() {
    Slot& slot = Engine::ServiceState<Slot>();
    if (slot.instance && slot.generation == StorageFilesDataManager::ResetGeneration()) return *slot.instance;
    // After a clear-data wipe the cache holds a fresh object: it is taken as a first load
    // would take it.
    slot.instance.reset();
    slot.generation = StorageFilesDataManager::ResetGeneration();
    std::shared_ptr<T> fresh = std::make_shared<T>();
    StorageFileSingleton& freshBase = *fresh;
    StorageFileDefinitionPtr definition = freshBase.GetFileDefinition();
    if (!definition) definition = StorageFileUtils::GenerateDefaultFileDefinition<T>();
    StorageFilesDataManager& files = StorageFilesDataManager::Instance();
    files.LoadData(definition, [fresh] {
        fresh->ResetToDefault();
        return std::shared_ptr<IStorageFileData>(fresh);
    });
    std::shared_ptr<T> loaded = files.GetData<T>(definition);
    if (!loaded) {
        throw std::logic_error("The storage file '" + definition->FileId() + "' holds no " + DataType::Of<T>().FullName() +
                               "; two data classes may not share one file id.");
    }
    slot.instance = loaded;
    StorageFileSingleton& loadedBase = *loaded;
    loadedBase._fileDefinition = definition;
    loadedBase.OnAfterLoad();
    return *loaded;
}

} // namespace Cairn
