/*
 * Flips one shown flag and answers whether the call changed it, drawing nothing.
 */
#include "framework/dialogs/DialogShade.h"

namespace Cairn {

bool DialogShade::Show() {
    if (_isShown) return false;
    _isShown = true;
    return true;
}

bool DialogShade::Hide() {
    if (!_isShown) return false;
    _isShown = false;
    return true;
}

} // namespace Cairn
