// The object templates of the UI widgets, registered under the resource paths the widgets
// load them by: the scrolling counter's column and number label, the popup message, the
// goodies puff and the progress bar's sparkle.
#pragma once

namespace Ui {

// Registers the widget templates in the current runtime. Called once at start-up (and by
// tests that build these widgets); calling it again replaces the builders.
void RegisterWidgetTemplates();

} // namespace Ui
