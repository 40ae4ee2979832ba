// The data object of one storage file: serialisable, and able to put itself into its
// first-run state.
#pragma once

#include "storage/serialization/MemberVisitor.h"

namespace Cairn {

// Base of every storable data class.
class IStorageFileData : public ISerializableObject {
public:
    // Puts the object into its first-run state.
    virtual void ResetToDefault() = 0;
};

} // namespace Cairn
