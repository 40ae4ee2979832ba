// The running context of the host's plugin chain: each RunNext starts the next plugin, and
// the call after the last plugin launches the app through the foundation's stage 3.
#pragma once

#include <memory>
#include <vector>

#include "framework/host/ICairnHostBuilder.h"

namespace Cairn {

// Walks the builder's plugin list (shared, not copied); completes once. Plugins keep it
// alive through the handle they are given. Main thread only.
class HostRunningContext final : public IHostRunningContext, public std::enable_shared_from_this<HostRunningContext> {
public:
    using PluginList = std::vector<std::shared_ptr<ICairnPlugin>>;

    explicit HostRunningContext(std::shared_ptr<const PluginList> plugins);

    // Before completion, every call starts the plugin after the current one, whoever makes
    // the call (a plugin that calls twice starts two plugins); after the last plugin the
    // context completes and runs CairnFoundation::RunStage3. Calls after completion do
    // nothing. Must be owned by a std::shared_ptr.
    void RunNext() override;

    bool Completed() const { return _completed; }

private:
    std::shared_ptr<const PluginList> _plugins;
    int _currentIndex = -1;
    bool _completed = false;
};

} // namespace Cairn
