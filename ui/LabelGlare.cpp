#include "ui/LabelGlare.h"

#include "engine/time/Time.h"

void LabelGlare::Play() {
    StartCoroutine(StartEffect());
    _time = 0.0f;
    if (isOneTime) isNeedPlay = false;
}

void LabelGlare::Update() {
    if (!isNeedPlay) return;
    if (isPlayOnStart) {
        Play();
        return;
    }
    if (_time > period) Play();
    _time += Engine::Time::DeltaTime();
}
