#include "ui/LabelGlare.h"

#include "engine/time/Time.h"

void LabelGlare::Play() {
    StartCoroutine(StartEffect());
    _time = 0.0f;
    if (isOneTime) isNeedPlay = false;
}

void LabelGlare::Update() {
    if (!isNeedPlay) return;
    // Played on start, the glare starts on the first frame only and then keeps its period
    // (not a new sweep on every frame).
    if (isPlayOnStart && !_playedOnStart) {
        _playedOnStart = true;
        Play();
        return;
    }
    if (_time > period) Play();
    _time += Engine::Time::DeltaTime();
}
