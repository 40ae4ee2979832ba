// A short word of praise that pops up with a particle burst: a label that scales in from
// nothing while the effect "FX_ResultScreen_announcer" plays around it. The text is given or
// drawn at random from a list of keys; while the player is new, long texts are drawn again so
// that a short word shows. One announcer lives at a time: a second Create restarts it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/core/SceneComponentWrapper.h"

class TextLabel;

// The root component of the template "Prefabs/Result/Announcer". Main thread only.
class Announcer : public Cairn::SceneComponentWrapper {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Result/Announcer";
    static constexpr const char* EFFECT = "FX_ResultScreen_announcer";
    // While the player has completed at most this many artworks, long texts are redrawn.
    static constexpr int NEW_PLAYER_ARTWORKS = 9;
    // Longer texts (in UTF-16 units, as the player's text counts) are redrawn...
    static constexpr int MAX_SHORT_LENGTH = 8;
    // ...at most this many times.
    static constexpr int MAX_REDRAWS = 20;

    // Stores the text (none: a random one) and the flag; restarts the live announcer with
    // them, or makes one from the template under `parent`, which shows when it starts. The
    // live announcer; null when the template is missing.
    static Announcer* Create(Engine::Transform* parent, const std::optional<std::string>& textForAnnouncer,
                             bool isIngameAnnouncer);
    // The live announcer, if any.
    static Announcer* Current();
    // The text of the next showing; none for a random one.
    static const std::optional<std::string>& AnnouncerText();

    // Registers the template; the game calls it at start-up.
    static void RegisterTemplate();

    TextLabel* Label() const { return _label.Get(); }

    // Template values.
    Engine::Ref<TextLabel> _label;
    std::vector<std::string> announcersKeys;
    Engine::Vector3 scaleTo{1.0f, 1.0f, 1.0f};
    float scaleDuration = 1.0f;
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Kept with the object; the effect hangs under the object's own parent.
    Engine::Ref<Engine::Transform> effectParent;

    // The text's length as the redraw counts it: UTF-16 units of the UTF-8 text, so the
    // two-character escape backslash-n counts 2.
    static int TextLength(const std::string& text);
    // Every backslash followed by n becomes a line break.
    static std::string UnescapeLineBreaks(const std::string& text);

protected:
    void Start() override;
    // The next showing draws a random word unless Create gives one.
    void OnDisable() override;

private:
    void Show();
    std::string RandomText() const;
};
