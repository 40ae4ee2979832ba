// The two ways a framework service reaches its segment of the framework data file: as a
// process-wide singleton of the segment class, or through a holder of its own.
#pragma once

#include <memory>

#include "storage/CairnHostData.h"

namespace Cairn {

// Derive as `class GeoLocationCache : public CairnHostDataSegmentSingleton<GeoLocationCache>`;
// T has a public parameterless constructor.
template <class T>
class CairnHostDataSegmentSingleton : public CairnHostDataSegment {
public:
    // The segment of class T in CairnHostData::Instance() (found, or made with its defaults
    // and added), cached for the whole run. The file's list holds the same object, so its
    // changes are in the next save.
    static T& Instance() {
        if (!_instance) {
            CairnHostData::RegisterSegmentClass<T>();
            _instance = CairnHostData::Instance().GetOrCreateDataSegment<T>();
        }
        return *_instance;
    }

    // Forgets the cached segment (tests; CairnHostData::ResetForTests calls it).
    static void ResetForTests() { _instance.reset(); }

protected:
    CairnHostDataSegmentSingleton() = default;

private:
    static inline std::shared_ptr<T> _instance;
};

// Holds the segment of class T of the framework data file for its owner. No class of the
// game derives from it.
template <class T>
class CairnHostDataSegmentWrapper {
public:
    virtual ~CairnHostDataSegmentWrapper() = default;

    // On first read the segment of class T in CairnHostData::Instance() (found, or made and
    // added); then the held segment.
    T& Data() {
        if (!_dataSegment) _dataSegment = CairnHostData::Instance().GetOrCreateDataSegment<T>();
        return *_dataSegment;
    }

    virtual void ResetToDefault() = 0;

protected:
    CairnHostDataSegmentWrapper() = default;

private:
    std::shared_ptr<T> _dataSegment;
};

} // namespace Cairn
