/*
 * Keeps one lookup function in per-runtime state, where SetLocalizer replaces it and Localize
 * calls it.
 */
#include "common/extensions/StringExtensions.h"

#include <utility>

#include "engine/runtime/ServiceState.h"

namespace {
// The localizer set for the current runtime.
struct LocalizerSlot {
    StringExtensions::Localizer localizer;
};

StringExtensions::Localizer& TheLocalizer() { return Engine::ServiceState<LocalizerSlot>().localizer; }
} // namespace

std::string StringExtensions::Localize(const std::string& key) {
    const Localizer& localizer = TheLocalizer();
    // Calling an empty std::function throws, so it is tested first.
    return localizer ? localizer(key) : std::string();
}

void StringExtensions::SetLocalizer(Localizer localizer) { TheLocalizer() = std::move(localizer); }
