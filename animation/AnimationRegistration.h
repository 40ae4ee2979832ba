// The tweens' start-up registration: what the composition root hands the runtime for
// animation/ before the first frame, called last in the framework layer.
#pragma once

namespace Cairn {

// Registers what animation/ owns with the runtime: the tweens behind Help's effects and the
// fade of TransactionScreen (Tween::FrameworkTweens). The preview glare of ObjectBouncer is
// filled in by the game layer.
void RegisterAnimation();

} // namespace Cairn
