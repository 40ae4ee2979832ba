// The social dialog: the dialog scene "SocialDialog", which asks the player to follow or
// like a social page to unlock an artwork of type Subscribe or Like.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "artworks/catalogue/SubscribeManager.h"
#include "engine/core/Object.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogIntention.h"
#include "framework/scenes/ISelfAnimatible.h"

class ArtworkData;
class Button;
namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

// The root of the dialog scene "SocialDialog"; its data is the artwork to unlock.
class SocialDialog : public Cairn::Dialog, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "SocialDialog";

    // Opens the dialog at once for `artwork` (owned by the catalogue).
    static void Show(ArtworkData* artwork, Cairn::DialogHandler handler = {});

    // Registers the scene "SocialDialog" (built by code). Called at start-up.
    static void RegisterScene();

    // The social button: offline, a queued message and a close with "NEGATIVE"; else the
    // artwork's page opens and the dialog closes with "POSITIVE" when it went out.
    void SocialButton_OnPressed();

    void OnLoaded(const std::any& record) override;
    void AnimateIn(std::function<void()> onCompleted) override;
    void AnimateOut(std::function<void()> onCompleted) override;

    ArtworkData* CurrentData() const { return currentData; }
    SubscribeType CurrentSubscribeType() const { return subscribeType; }

    // Scene references.
    Engine::Ref<Button> _closeButton;
    Engine::Ref<Button> _socialButton;
    Engine::Ref<Engine::RectTransform> _frame;
    std::vector<Engine::Ref<Engine::GameObject>> likeElements;
    std::vector<Engine::Ref<Engine::GameObject>> subscribeEvements;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ArtworkData* currentData = nullptr;
    SubscribeType subscribeType = SubscribeType::Subscribe;
};
