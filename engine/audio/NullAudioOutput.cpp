/*
 * Turns elapsed time into whole frames to mix, so the amount rendered follows the game's pace.
 */
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

void NullAudioOutput::Pump(AudioSystem& system, float seconds) {
    _pending += static_cast<double>(seconds) * AudioSystem::kSampleRate;
    int frames = static_cast<int>(_pending);
    if (frames <= 0) return;
    // The fraction carries over: at 333.4 frames a step, the third step renders 334.
    _pending -= frames;
    if (_block.size() < static_cast<size_t>(frames) * 2) _block.resize(static_cast<size_t>(frames) * 2);
    system.Mix(_block.data(), frames);
    if (_recording) _recorded.insert(_recorded.end(), _block.begin(), _block.begin() + frames * 2);
}

} // namespace Engine
