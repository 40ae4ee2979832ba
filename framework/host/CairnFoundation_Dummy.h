// The foundation of platforms without a native part (the desktop): its native start always
// succeeds, the log level reads Disabled and the storage folders are the engine's.
#pragma once

#include "framework/host/CairnFoundation.h"

namespace Cairn {

// Foundation without a native side.
class CairnFoundation_Dummy final : public CairnFoundation {
public:
    CairnFoundation_Dummy() = default;

    Cairn::LogLevel LogLevel() const override { return Cairn::LogLevel::Disabled; }
    void SetLogLevel(Cairn::LogLevel) override {}

protected:
    // Nothing to start: the native part counts as running.
    void StartImpl() override {}
};

} // namespace Cairn
