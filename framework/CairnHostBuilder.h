// The host builder that assembles the framework at launch. Only its making is here so far:
// making a builder starts the foundation's native part (stage 1).
#pragma once

namespace Cairn {

// Assembles and runs the framework host; one per run.
class CairnHostBuilder {
public:
    // Runs the foundation's stage 1 (CairnFoundation::RunStage1 on CairnFoundation::Instance).
    CairnHostBuilder();
    CairnHostBuilder(const CairnHostBuilder&) = delete;
    CairnHostBuilder& operator=(const CairnHostBuilder&) = delete;
};

} // namespace Cairn
