/*
 * Delegates start-up registration to three registrars, run one after another.
 */
#include "ui/UiRegistration.h"

#include "ui/Background.h"
#include "ui/FloatingText.h"
#include "ui/WidgetTemplates.h"

void RegisterUi() {
    Ui::RegisterFloatingText();
    Ui::RegisterWidgetTemplates();
    Background::RegisterTemplate();
}
