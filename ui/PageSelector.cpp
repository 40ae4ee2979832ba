/*
 * Scrolls a row of equally wide pages by moving `content` along x, where 0 shows page 1 and each
 * further page lies one width to the left. Init hooks up the gesture and UpdatePage sets the
 * limits, so one of them must supply the width before pages can turn. A drag moves the content
 * directly; its release starts MoveToNearestAnchor, which asks PagesToTurn for the distance and
 * slides there. SwitchToPage jumps and SoftSwitchToPage glides, both without a gesture. While
 * moveToNearestAnchorStarted is set, drag moves and releases are ignored.
 */
#include "ui/PageSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "framework/core/SoundManager.h"

namespace {

float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

} // namespace

// Guards the divisions by `width`; NaN fails the first comparison and infinity the second.
bool PageSelector::HasWidth() const { return width > 0.0f && std::isfinite(width); }

float PageSelector::ContentX() const {
    const Engine::RectTransform* rect = content.Get();
    return rect ? rect->AnchoredPosition().x : 0.0f;
}

void PageSelector::SetContentPosition(const Engine::Vector2& position) {
    if (Engine::RectTransform* rect = content.Get()) rect->SetAnchoredPosition(position);
}

float PageSelector::ClampX(float x) const {
    // std::clamp would hand NaN through, and the content position would be lost.
    if (std::isnan(x)) return maxLeftOffset;
    return std::clamp(x, maxRightOffset, maxLeftOffset);
}

void PageSelector::UpdatePage(float pageWidth, int numberOfpages) {
    width = pageWidth;
    _pageCount = numberOfpages;
    if (!HasWidth()) Engine::Debug::LogWarning(Engine::Format("PageSelector: page width {0} is not above 0", pageWidth), this);
    if (_pageCount < 1) {
        Engine::Debug::LogWarning(Engine::Format("PageSelector: {0} pages; one is kept", numberOfpages), this);
        // At least one page keeps maxRightOffset at or below maxLeftOffset, as std::clamp
        // requires.
        _pageCount = 1;
    }
    maxLeftOffset = 0.0f;
    // Four pages of width 300 give -900, the offset that shows the last page. Without a usable
    // width both limits are 0 and page switches stay at the start.
    maxRightOffset = HasWidth() ? static_cast<float>(1 - _pageCount) * width : 0.0f;
    pageIndex = 0;
    previousPageIndex = 0;
    // Drops the listeners, so they must be added after Init or UpdatePage, and again after each
    // further call.
    PageSwitched.Clear();
}

void PageSelector::Init(float pageWidth, int numberOfpages) {
    // A repeated Init first leaves the old gesture, so no handler is registered twice.
    Unsubscribe();
    _gesture = GetComponentInChildren<Engine::TransformGesture>(true);
    if (Engine::TransformGesture* gesture = _gesture.Get()) {
        gesture->TransformStarted.Add({this, &PageSelector::OnTransformStarted});
        gesture->Transformed.Add({this, &PageSelector::OnTransformed});
        gesture->TransformCompleted.Add({this, &PageSelector::OnTransformCompleted});
    }
    UpdatePage(pageWidth, numberOfpages);
}

void PageSelector::Unsubscribe() {
    Engine::TransformGesture* gesture = _gesture.Get();
    if (!gesture) return;
    gesture->TransformStarted.Remove({this, &PageSelector::OnTransformStarted});
    gesture->Transformed.Remove({this, &PageSelector::OnTransformed});
    gesture->TransformCompleted.Remove({this, &PageSelector::OnTransformCompleted});
}

void PageSelector::OnDestroy() { Unsubscribe(); }

int PageSelector::currentPageNumber() const {
    if (!HasWidth()) return 1;
    // Counts from 1 and rounds down: with width 300, x = -299 is still page 1 and x = -450 is page
    // 2.
    return static_cast<int>(std::floor(-ClampX(ContentX()) / width) + 1.0f);
}

void PageSelector::SwitchToPage(int page) {
    const Engine::RectTransform* rect = content.Get();
    if (!rect) return;
    // Page 3 of width 300 lies at -600. Page numbers outside the range end on the first or last
    // page through the clamp.
    const float x = ClampX(-static_cast<float>(page - 1) * (HasWidth() ? width : 0.0f));
    SetContentPosition(Engine::Vector2(x, rect->AnchoredPosition().y));
    PageSwitched.Invoke();
}

void PageSelector::SoftSwitchToPage(int page) {
    const Engine::RectTransform* rect = content.Get();
    if (!rect || !HasWidth()) return;
    const Engine::Vector2 start = rect->AnchoredPosition();
    const float x = ClampX(-static_cast<float>(page - 1) * width);
    // A glide of no length would make `count` 0 in GlideTo, which divides by it.
    if (x == start.x) return;
    StartCoroutine(GlideTo(Engine::Vector2(x, start.y)));
}

Engine::Routine PageSelector::GlideTo(Engine::Vector2 target) {
    const Engine::Vector2 start(ContentX(), target.y);
    // The distance in pages. Dividing by it below keeps the speed constant, at about a tenth of a
    // second per page.
    const float count = std::fabs(start.x - target.x) / width;
    float t = 0.0f;
    while (t < 1.0f) {
        co_await Engine::NextFrame{};
        // The content may have been destroyed while the routine was waiting.
        if (!content) co_return;
        t = std::min(t + Engine::Time::UnscaledDeltaTime() / count * 10.0f, 1.0f);
        // The last step lands exactly on the page, so the glide always ends.
        SetContentPosition(t >= 1.0f ? target : start + (target - start) * t);
        // Raised on every frame of the glide, not just on arrival, so listeners must tolerate
        // repeated calls.
        PageSwitched.Invoke();
    }
}

void PageSelector::PageSwitchedSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sfx, false, 1.0f);
}

// Returns a signed page count; positive moves the content right, towards page 1.
int PageSelector::PagesToTurn(float offset, float duration, float pageWidth, int pageCount, bool inertion, bool swipesEnabled) {
    if (!(pageWidth > 0.0f) || !std::isfinite(pageWidth) || std::isnan(offset)) return 0;
    const float speed = duration > 0.0f ? offset / duration : 0.0f;
    float n = offset / pageWidth;
    // Adds the distance the release speed would cover in a tenth of a second: 30 units in 0.1 s on
    // a width of 100 makes 0.3 into 0.6, enough to turn a page.
    if (inertion && std::isfinite(speed)) n += speed / pageWidth * 0.1f;
    // A short but fast swipe is raised by a whole page, so 0.1 becomes 1.1 and turns exactly one.
    if (swipesEnabled && std::fabs(n) < 0.4f && std::fabs(speed) > SWIPE_SPEED) n += SignOf(speed);
    // No release turns more pages than there are.
    const float limit = static_cast<float>(std::max(pageCount, 1));
    if (std::isnan(n)) n = 0.0f;
    n = std::clamp(n, -limit, limit);
    int pages = 0;
    // Pages turn at 0.4 of a width beyond the last full one, though exact thresholds differ: 1.7
    // counts one page here, and the remaining 0.7 adds a second below, while 1.5 skips the loop
    // and turns one.
    while (std::fabs(n) >= 1.6f) {
        pages += static_cast<int>(SignOf(n));
        n -= SignOf(n);
    }
    if (n > 0.4f) ++pages;
    else if (n < -0.4f) --pages;
    return pages;
}

void PageSelector::OnTransformStarted(Engine::Gesture*) {
    // A new drag during a snap finishes it at once, so the drag starts from an exact page. The
    // flag is cleared here because the stopped routine no longer reaches its own reset.
    if (moveToNearestAnchorStarted) {
        SetContentPosition(targetPosition);
        StopAllCoroutines();
        moveToNearestAnchorStarted = false;
    }
    swipeTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    startPosition = ContentX();
}

void PageSelector::OnTransformed(Engine::Gesture*) {
    Engine::RectTransform* rect = content.Get();
    Engine::TransformGesture* gesture = _gesture.Get();
    if (moveToNearestAnchorStarted || !rect || !gesture) return;
    float dx = gesture->DeltaPosition().x;
    const Engine::Vector2 position = rect->AnchoredPosition();
    // Tests the position before this move, so the step that crosses the edge still counts in full
    // and later ones are scaled.
    if (position.x > maxLeftOffset || position.x < maxRightOffset) dx *= OVERSCROLL_FACTOR;
    rect->SetAnchoredPosition(Engine::Vector2(position.x + dx, position.y));
    // The cast cuts towards zero, so with width 300 the index changes from 0 to -1 when x reaches
    // -300.
    pageIndex = HasWidth() ? static_cast<int>((position.x + dx) / width) : 0;
    if (pageIndex != previousPageIndex) {
        PageSwitched.Invoke();
        previousPageIndex = pageIndex;
    }
}

void PageSelector::OnTransformCompleted(Engine::Gesture*) {
    if (moveToNearestAnchorStarted || !content) return;
    // The field held the start time during the drag and holds the duration from here on.
    swipeTime = static_cast<float>(Engine::Time::RealtimeSinceStartup()) - swipeTime;
    StartCoroutine(MoveToNearestAnchor());
}

Engine::Routine PageSelector::MoveToNearestAnchor() {
    moveToNearestAnchorStarted = true;
    const float x = ContentX();
    const int pages = PagesToTurn(x - startPosition, swipeTime, width, _pageCount, inertion, swipesEnabled);
    const Engine::Vector2 from = content->AnchoredPosition();
    // Counted from where the drag began, not from the release point, so zero pages means sliding
    // back. The clamp returns a swipe beyond the last page to that page.
    targetPosition = Engine::Vector2(ClampX(startPosition + (HasWidth() ? width : 0.0f) * static_cast<float>(pages)), from.y);
    float t = Engine::Time::UnscaledDeltaTime();
    float rate = SNAP_RATE;
    while (t < 1.0f) {
        co_await Engine::NextFrame{};
        if (!content) co_return;
        // With inertion the rate moves from SNAP_RATE towards 0.1 as t nears 1.
        if (inertion) rate = SNAP_RATE + (0.1f - SNAP_RATE) * t;
        t = std::min(t + Engine::Time::UnscaledDeltaTime() * rate, 1.0f);
        SetContentPosition(t >= 1.0f ? targetPosition : from + (targetPosition - from) * t);
    }
    // A first frame long enough to finish the snap at once still lands on the page.
    SetContentPosition(targetPosition);
    PageSwitched.Invoke();
    moveToNearestAnchorStarted = false;
    PageSwitchedSound();
}
