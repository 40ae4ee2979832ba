// The two ways a framework service reaches its segment of the framework data file: as a
// singleton of the current runtime of the segment class, or through a holder of its own.
#pragma once

#include <memory>

#include "engine/runtime/ServiceState.h"
#include "storage/savedata/CairnHostData.h"

namespace Cairn {

// Derive as `class GeoLocationCache : public CairnHostDataSegmentSingleton<GeoLocationCache>`;
// T has a public parameterless constructor.
template <class T>
class CairnHostDataSegmentSingleton : public CairnHostDataSegment {
public:
    // The segment of class T in CairnHostData::Instance() (found, or made with its defaults
    // and added), cached until the runtime ends. The file's list holds the same object, so
    // its changes are in the next save.
    static T& Instance() {
        std::shared_ptr<T>& instance = Engine::ServiceState<Slot>().instance;
        if (!instance) {
            CairnHostData::RegisterSegmentClass<T>();
            instance = CairnHostData::Instance().GetOrCreateDataSegment<T>();
        }
        return *instance;
    }

protected:
    CairnHostDataSegmentSingleton() = default;

private:
    // The cached segment of the current runtime.
    struct Slot {
        std::shared_ptr<T> instance;
    };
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
