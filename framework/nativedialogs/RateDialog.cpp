/*
 * Static calls go to a single implementation held in the per-runtime service state and built on
 * first use.
 */
#include "framework/nativedialogs/RateDialog.h"

#include <memory>

#include "engine/runtime/ServiceState.h"
#include "framework/host/CairnFoundation.h"

namespace Cairn::NativeDialogs {

namespace {

struct RateDialogState {
    std::unique_ptr<RateDialog> instance;
};

} // namespace

RateDialog& RateDialog::Instance() {
    RateDialogState& state = Engine::ServiceState<RateDialogState>();
    if (!state.instance) {
        // Checked only while the slot is empty; a throw here stores nothing, so the next call
        // checks again.
        CairnFoundation::AssertStarted();
        state.instance = std::make_unique<RateDialog_Dummy>();
    }
    return *state.instance;
}

bool RateDialog::Supported() { return Instance().SupportedImpl(); }

void RateDialog::Show() { Instance().ShowImpl(); }

} // namespace Cairn::NativeDialogs
