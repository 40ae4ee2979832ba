// The base of the framework's small items of state that live together in the framework
// data file, one segment per owning service.
#pragma once

#include "storage/storages/IStorageFileData.h"

namespace Cairn {

template <class T>
class CairnHostDataSegmentSingleton;

// One segment of the framework data file; written with a first member "$type" naming its
// class, so the file can hold segments of many classes in one list.
class CairnHostDataSegment : public IStorageFileData {
public:
    // Puts the segment into its first-run state.
    void ResetToDefault() override = 0;
};

} // namespace Cairn
