/*
 * Passes path operations straight to Engine::Files and turns a false answer into an IOException,
 * while the two existence checks return their answer as it is. Opening a file goes through the
 * stream classes, which raise the same exception themselves. No state is kept between calls.
 */
#include "storage/storages/CommonFileSystemDataProvider.h"

#include "engine/io/FileSystem.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

namespace {

// The argument is evaluated before the body runs, so LastError is asked only once the file call
// has failed.
void Require(bool done) {
    if (!done) throw IOException(Engine::Files::LastError());
}

} // namespace

bool CommonFileSystemDataProvider::FileExists(const std::string& path) { return Engine::Files::Exists(path); }

// Needs no Require: Create throws IOException itself when the file cannot be opened, so null is
// never returned.
std::unique_ptr<FileOutputStream> CommonFileSystemDataProvider::CreateFile(const std::string& path) {
    return FileOutputStream::Create(path);
}

std::unique_ptr<FileInputStream> CommonFileSystemDataProvider::OpenFile(const std::string& path) {
    return FileInputStream::Open(path);
}

void CommonFileSystemDataProvider::DeleteFile(const std::string& path) { Require(Engine::Files::Delete(path)); }

void CommonFileSystemDataProvider::CopyFile(const std::string& src, const std::string& dst) {
    Require(Engine::Files::Copy(src, dst));
}

void CommonFileSystemDataProvider::MoveFile(const std::string& src, const std::string& dst) {
    Require(Engine::Files::Move(src, dst));
}

bool CommonFileSystemDataProvider::DirectoryExists(const std::string& path) { return Engine::Files::DirectoryExists(path); }

void CommonFileSystemDataProvider::CreateDirectory(const std::string& path) { Require(Engine::Files::CreateDirectory(path)); }

void CommonFileSystemDataProvider::DeleteDirectory(const std::string& path) { Require(Engine::Files::DeleteDirectory(path)); }

void CommonFileSystemDataProvider::ReplaceFile(const std::string& src, const std::string& dst) {
    Require(Engine::Files::Rename(src, dst));
}

void CommonFileSystemDataProvider::SyncDirectory(const std::string& path) { Require(Engine::Files::FsyncDirectory(path)); }

} // namespace Cairn
