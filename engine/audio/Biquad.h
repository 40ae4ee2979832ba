// A second-order low-pass filter (the audio cookbook's biquad) for one stereo stream.
#pragma once

#include <cmath>

namespace Engine {

// Stereo biquad low-pass; coefficients are recomputed only when the cutoff changes.
class BiquadLowPass {
public:
    // Above this the filter is bypassed: it would only colour the sound.
    static constexpr float kOpenCutoff = 21000.0f;

    void SetCutoff(float cutoffHz, float sampleRate, float q = 0.70710678f) {
        if (cutoffHz == _cutoff && sampleRate == _rate) return;
        _cutoff = cutoffHz;
        _rate = sampleRate;
        float nyquist = sampleRate * 0.5f;
        float f = cutoffHz < 10.0f ? 10.0f : (cutoffHz > nyquist * 0.99f ? nyquist * 0.99f : cutoffHz);
        double w0 = 2.0 * 3.14159265358979323846 * f / sampleRate;
        double alpha = std::sin(w0) / (2.0 * q);
        double cosw = std::cos(w0);
        double a0 = 1.0 + alpha;
        _b0 = static_cast<float>((1.0 - cosw) * 0.5 / a0);
        _b1 = static_cast<float>((1.0 - cosw) / a0);
        _b2 = _b0;
        _a1 = static_cast<float>(-2.0 * cosw / a0);
        _a2 = static_cast<float>((1.0 - alpha) / a0);
    }

    bool IsOpen() const { return _cutoff >= kOpenCutoff; }

    // Filters interleaved stereo frames in place.
    void Process(float* stereo, int frames) {
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < 2; ++c) {
                float x = stereo[2 * i + c];
                float y = _b0 * x + _b1 * _x1[c] + _b2 * _x2[c] - _a1 * _y1[c] - _a2 * _y2[c];
                _x2[c] = _x1[c];
                _x1[c] = x;
                _y2[c] = _y1[c];
                _y1[c] = y;
                stereo[2 * i + c] = y;
            }
        }
    }

    void Reset() {
        for (int c = 0; c < 2; ++c) _x1[c] = _x2[c] = _y1[c] = _y2[c] = 0;
    }

private:
    float _cutoff = kOpenCutoff;
    float _rate = 0;
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1[2] = {}, _x2[2] = {}, _y1[2] = {}, _y2[2] = {};
};

} // namespace Engine
