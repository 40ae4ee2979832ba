// A glare sweep over a label, played every few seconds, once, or on its first frame.
#pragma once

#include "ui/BaseGlare.h"

// The label's glare: the base's glare routine started periodically.
class LabelGlare : public BaseGlare {
public:
    // Editor values. With isPlayOnStart the first glare comes on the first frame, then one
    // every period (with isOneTime, the first frame's only).
    bool isOneTime = false;
    bool isPlayOnStart = false;
    float period = 5.0f;

    // Whether playing is still wanted; cleared after a one-time play.
    bool IsNeedPlay() const { return isNeedPlay; }

protected:
    void Update() override;

private:
    void Play();

    float _time = 0.0f;
    bool isNeedPlay = true;
    bool _playedOnStart = false;
};
