#include "framework/host/HostRunningContext.h"

#include "framework/host/CairnFoundation.h"

namespace Cairn {

HostRunningContext::HostRunningContext(std::shared_ptr<const PluginList> plugins) : _plugins(std::move(plugins)) {}

void HostRunningContext::RunNext() {
    if (_completed) return;
    const int next = _currentIndex + 1;
    if (_plugins && next < static_cast<int>(_plugins->size())) {
        _currentIndex = next;
        // Held by value: the plugin may run the rest of the chain inside this call.
        const std::shared_ptr<ICairnPlugin> plugin = (*_plugins)[next];
        plugin->Run(shared_from_this());
        return;
    }
    _completed = true;
    CairnFoundation::Instance()->RunStage3();
}

} // namespace Cairn
