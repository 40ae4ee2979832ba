/*
 * Hands the theme colour to the label, skipping an unset label.
 */
#include "ui/TextLabelTheme.h"

#include "ui/TextLabel.h"

void TextLabelTheme::Switch() {
    if (TextLabel* label = _label.Get()) label->SetColor(ThemeColor());
}
