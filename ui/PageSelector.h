// A row of equally wide pages turned by swipes: the content follows the drag (at an eighth
// of its speed beyond the first and last page) and, on release, snaps to a page chosen from
// the drag's distance and speed, with an optional flick rule and inertia.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Gesture;
class RectTransform;
class TransformGesture;
} // namespace Engine

// The pager component; reacts to drags only once Init has been called.
class PageSelector : public Engine::MonoBehaviour {
public:
    // Quicker flicks than this (units per second) turn a page on their own.
    static constexpr float SWIPE_SPEED = 1080.0f;
    static constexpr float OVERSCROLL_FACTOR = 0.125f;
    static constexpr float SNAP_RATE = 8.0f;

    // Authored values: the moving rect (page k from 1 shows at x = -(k - 1) * width), the
    // inertia and flick switches, and the sound played after a snap.
    Engine::Ref<Engine::RectTransform> content;
    bool inertion = false;
    bool swipesEnabled = false;
    std::string sfx;

    float width = 0.0f;
    // The x of the last page, (1 - page count) * width, and of the first, 0.
    float maxRightOffset = 0.0f;
    float maxLeftOffset = 0.0f;
    // x / width truncated (0, -1, -2, ... as the content moves left), now and at the last
    // change.
    int pageIndex = 0;
    int previousPageIndex = 0;
    // Raised when the page under the content changes during a drag, when a snap ends,
    // on SwitchToPage and on every frame of a page glide.
    Engine::Event<> PageSwitched;

    // The real time at drag start, then the drag's duration in seconds.
    float swipeTime = 0.0f;
    float startPosition = 0.0f;
    Engine::Vector2 targetPosition;
    bool moveToNearestAnchorStarted = false;

    // Sets the page width and count, subscribes to the first transform gesture on this
    // object or below it (once, however often it is called), puts both page indexes to 0
    // and drops every PageSwitched listener. A width that is not above 0 or a count below 1
    // is logged; the pager then stays on its first page.
    void Init(float pageWidth, int numberOfpages);
    // The same without subscribing.
    void UpdatePage(float pageWidth, int numberOfpages);
    // The 1-based page shown: floor(-x / width) + 1 of the content's x clamped to the pages
    // (1 without a page width).
    int currentPageNumber() const;
    // Moves the content at once to the page (clamped to the pages) and raises PageSwitched.
    void SwitchToPage(int page);
    // Glides to the page (clamped to the pages) at 0.1 s per page in unscaled time, raising
    // PageSwitched every frame; nothing when it is shown already or without a page width.
    void SoftSwitchToPage(int page);
    // Plays sfx through the sound manager.
    void PageSwitchedSound();

    // The number of pages set by Init or UpdatePage.
    int PageCount() const { return _pageCount; }

    // The pages a release turns (positive: towards the first page) after a drag of `offset`
    // units over `duration` seconds. A duration that is not above 0 counts as no speed; the
    // page offset is limited to the page count, so an endless drag turns to the last page
    // instead of counting forever.
    static int PagesToTurn(float offset, float duration, float pageWidth, int pageCount, bool inertion, bool swipesEnabled);

protected:
    void OnDestroy() override;

private:
    void OnTransformStarted(Engine::Gesture*);
    void OnTransformed(Engine::Gesture*);
    void OnTransformCompleted(Engine::Gesture*);
    void Unsubscribe();
    bool HasWidth() const;
    float ContentX() const;
    void SetContentPosition(const Engine::Vector2& position);
    float ClampX(float x) const;
    Engine::Routine MoveToNearestAnchor();
    Engine::Routine GlideTo(Engine::Vector2 target);

    Engine::Ref<Engine::TransformGesture> _gesture;
    int _pageCount = 1;
};
