#include <SDL2/SDL.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// How far ahead of the device the mix is kept: enough to ride out a slow frame.
constexpr double kLeadSeconds = 0.06;
} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate) {
    // SDL counts the starts of its audio: each open output holds one, released when it closes.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->_device = device;
    output->_sampleRate = obtained.freq;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Pump(AudioSystem& system, float) {
    const int bytesPerFrame = 2 * static_cast<int>(sizeof(float));
    const int queuedFrames = static_cast<int>(SDL_GetQueuedAudioSize(_device)) / bytesPerFrame;
    const int wantedFrames = static_cast<int>(kLeadSeconds * _sampleRate);
    const int frames = wantedFrames - queuedFrames;
    if (frames <= 0) return;
    if (_block.size() < static_cast<size_t>(frames) * 2) _block.resize(static_cast<size_t>(frames) * 2);
    system.Mix(_block.data(), frames);
    SDL_QueueAudio(_device, _block.data(), static_cast<Uint32>(frames * bytesPerFrame));
}

} // namespace Engine
