// The dim layer behind dialogs. This base only tracks whether it is shown; the game's shade
// derives from it and fades a dim sprite in and out.
#pragma once

#include "engine/scene/Component.h"

namespace Cairn {

// The dim layer the dialog manager shows while any dialog is up or waiting.
class DialogShade : public Engine::MonoBehaviour {
public:
    bool IsShown() const { return _isShown; }
    // Marks the shade shown; false when it was shown already.
    virtual bool Show();
    // Marks the shade hidden; false when it was hidden already.
    virtual bool Hide();

protected:
    bool _isShown = false;
};

} // namespace Cairn
