// The UI's start-up registration: what the composition root hands the runtime for ui/ before
// the first frame, called after platform/.
#pragma once

// Registers what ui/ owns: the hook through which Help::FlyAway makes its floating texts, the
// widgets' object templates (the scrolling counter's parts, the pop-up message, the goodies
// puff, the progress bar's effect) and the persistent background's template.
void RegisterUi();
