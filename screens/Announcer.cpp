/*
 * Shows a word of praise that pops up by scale over a particle effect, with one shared state
 * record behind it. Create writes the text and the in-game flag into that record, then either
 * restarts the live announcer or instantiates the template, whose Start leads to the same Show.
 * Show starts the scaling, settles the text, plays the effect, turns escaped line breaks into real
 * ones and writes the result back to the record. OnDisable empties the stored text.
 * RegisterTemplate has to run before the first Create, which otherwise finds no template and
 * returns null.
 */
#include "screens/Announcer.h"

#include <memory>
#include <utility>

#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Sequence.h"
#include "common/extensions/ArrayExtention.h"
#include "common/helpers/CustomDebug.h"
#include "common/particles/ParticleSystemManager.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Font.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "progress/StatisticsManager.h"
#include "screens/dialogs/DialogParts.h"
#include "ui/TextLabel.h"

namespace {

// The live announcer and the values the next showing reads.
struct AnnouncerState {
    Engine::Ref<Announcer> instance;
    std::optional<std::string> announcerText;
    bool isIngame = false;
};

AnnouncerState& State() { return Engine::ServiceState<AnnouncerState>(); }

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
constexpr int LABEL_FONT_SIZE = 140;
constexpr int LABEL_MAX_WIDTH = 900;
const Engine::Color LABEL_COLOR(1.0f, 0.86f, 0.30f, 1.0f);
const Engine::Color OUTLINE_COLOR(0.45f, 0.16f, 0.05f, 1.0f);

// The praise words of the shipped template.
const std::vector<std::string> PRAISE_KEYS = {"Announcer.Great",   "Announcer.Awesome", "Announcer.Super",
                                              "Announcer.Brilliant", "Announcer.Perfect", "Announcer.Wow",
                                              "Announcer.WellDone"};

// A quick growth that overshoots a little and settles.
Engine::AnimationCurve PopCurve() {
    // The curve climbs from 0 to 1.12 at 60 % of the time and returns to 1 at the end. With the
    // 0.6 s set in BuildAnnouncer the peak comes at 0.36 s, at 1.12 times the target scale.
    return Engine::AnimationCurve({Engine::Keyframe(0.0f, 0.0f, 0.0f, 3.2f), Engine::Keyframe(0.6f, 1.12f, 0.0f, 0.0f),
                                   Engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
}

void BuildAnnouncer(Engine::GameObject& root) {
    Engine::GameObject* text = Engine::GameObject::CreateUI("AnnouncerText");
    text->GetTransform()->SetParent(root.GetTransform(), false);
    auto* label = text->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetFontSize(LABEL_FONT_SIZE);
    label->SetMaxWidth(LABEL_MAX_WIDTH);
    label->SetColor(LABEL_COLOR);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    label->SetEffect(TextLabel::TextEffect::Outline);
    label->SetOutlineSize(5.0f);
    label->SetOutlineColor(OUTLINE_COLOR);

    // The values set here replace the class defaults, so the popup takes 0.6 s and not 1 s.
    // scaleTo is left at its default of full size.
    auto* announcer = root.AddComponent<Announcer>();
    announcer->_label = label;
    announcer->announcersKeys = PRAISE_KEYS;
    announcer->scaleCurve = PopCurve();
    announcer->scaleDuration = 0.6f;
    announcer->effectParent = root.GetTransform();
}

} // namespace

Announcer* Announcer::Create(Engine::Transform* parent, const std::optional<std::string>& textForAnnouncer,
                             bool isIngameAnnouncer) {
    AnnouncerState& state = State();
    // The record is filled before the live announcer is looked up, because both roads read it:
    // Show at once for a live one, and Show from Start for a new one.
    state.announcerText = textForAnnouncer;
    state.isIngame = isIngameAnnouncer;
    if (Announcer* live = state.instance.Get()) {
        live->Show();
        return live;
    }
    const Engine::Template* source = Engine::Template::Find(TEMPLATE);
    if (!source) {
        CustomDebug::LogError(std::string("Announcer: no template ") + TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, parent, false);
    // Show is not called here; the new object's Start does it. A failed instantiation leaves the
    // reference empty, so the result and Current() are both null.
    state.instance.Reset(object ? object->GetComponent<Announcer>() : nullptr);
    return state.instance.Get();
}

Announcer* Announcer::Current() { return State().instance.Get(); }

const std::optional<std::string>& Announcer::AnnouncerText() { return State().announcerText; }

void Announcer::RegisterTemplate() { Engine::Template::Register(TEMPLATE, BuildAnnouncer, true); }

// Counts lead bytes and skips continuation bytes, so the text has to be well-formed UTF-8. "Süß"
// is 5 bytes and counts 3; a four-byte emoji counts 2.
int Announcer::TextLength(const std::string& text) {
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        units += byte >= 0xF0 ? 2 : 1;        // beyond the basic plane: a surrogate pair
    }
    return units;
}

// The backslash and the n are consumed together, which is why the index moves twice. A backslash
// at the very end, or before another character, is copied as it stands.
std::string Announcer::UnescapeLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Each call is an independent draw, so the same word can come up twice running; the redraw loop in
// Show therefore needs its limit.
std::string Announcer::RandomText() const { return DialogParts::LocalizedText(ArrayExtention::RandomObject(announcersKeys)); }

void Announcer::Start() { Show(); }

void Announcer::OnDisable() { State().announcerText.reset(); }

void Announcer::Show() {
    AnnouncerState& state = State();
    Engine::Transform* own = transform();
    // The old tween has to stop before the scale returns to zero, or on a restart two tweens would
    // drive the same scale.
    Tween::TransformTargetExtension::StopAllTweens(own);
    own->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    Tween::TransformTargetExtension::RunTween(
        own, std::make_shared<Tween::Sequence>(std::make_shared<Tween::EaseCurve>(
                 std::make_shared<Engine::AnimationCurve>(scaleCurve),
                 std::make_shared<Tween::ScaleTo>(scaleTo, scaleDuration, Tween::Axes::All))));

    std::string text = state.announcerText ? *state.announcerText : RandomText();
    state.announcerText = text;
    // The redraw applies to a given text as well as a drawn one: outside a match, a new player
    // sees a random word in place of a long given text. The length is taken before unescaping, so
    // "You\nWin!" written with the escape counts 9 and is redrawn, though it shows as 8. After 20
    // tries the last draw stays, however long.
    if (!state.isIngame) {
        const StatisticsManager* statistics = StatisticsManager::Instance();
        if (statistics && statistics->ArtworksCompleteCount() <= NEW_PLAYER_ARTWORKS)
            for (int redraw = 0; redraw < MAX_REDRAWS && TextLength(text) > MAX_SHORT_LENGTH; ++redraw)
                text = RandomText();
    }

    // The effect goes under the announcer's parent, beside the announcer itself, so the scale that
    // starts from zero does not shrink the particles.
    if (ParticleSystemManager* effects = ParticleSystemManager::Instance())
        effects->PlaySystemOnce(EFFECT, Engine::Vector3(0.0f, 0.0f, 0.0f), Engine::Quaternion::Identity(),
                                own->Parent(), TransformMode::Local);

    text = UnescapeLineBreaks(text);
    // From here AnnouncerText() returns the text as displayed, with real line breaks, until
    // OnDisable clears it or another Create replaces it.
    state.announcerText = text;
    if (TextLabel* label = _label.Get()) label->SetText(text);
}
