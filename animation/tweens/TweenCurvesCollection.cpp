/*
 * Keeps tagged animation curves in an ordered list and finds them by position, identity or tag.
 * The shared collection is loaded on first request and kept in a slot of the current runtime's
 * state for later calls. One routine both saves and loads the list, passing through plain records
 * because the items hold their curves by shared pointer. Constructor, setter and Add keep nulls
 * out, so the rest dereferences items and curves without tests.
 */
#include "animation/tweens/TweenCurvesCollection.h"

#include <algorithm>
#include <stdexcept>

#include "animation/tweens/TweenExceptions.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"

namespace Tween {

namespace {
// The collection the current runtime loaded.
struct CollectionSlot {
    Engine::Ref<TweenCurvesCollection> instance;
};

Engine::Ref<TweenCurvesCollection>& Cached() { return Engine::ServiceState<CollectionSlot>().instance; }

// One item as the settings file holds it.
struct ItemRecord {
    std::string tag;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    void Describe(Engine::FieldVisitor& v) {
        v("tag", tag);
        v("curve", curve);
    }
};

const char* const kRangeError = "Index was out of range. Must be non-negative and less than the size of the collection.";
} // namespace

// --- items ---

TweenCurvesCollectionItem::TweenCurvesCollectionItem() : TweenCurvesCollectionItem(std::string()) {}

TweenCurvesCollectionItem::TweenCurvesCollectionItem(std::string tag)
    : Tag(std::move(tag)), _curve(std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f))) {}

TweenCurvesCollectionItem::TweenCurvesCollectionItem(std::string tag, std::shared_ptr<Engine::AnimationCurve> curve)
    : Tag(std::move(tag)), _curve(std::move(curve)) {
    // Tests the member because the parameter has already been moved from.
    if (!_curve) throw ArgumentNullException("curve");
}

void TweenCurvesCollectionItem::SetCurve(std::shared_ptr<Engine::AnimationCurve> curve) {
    if (curve) _curve = std::move(curve);
}

// --- collection ---

TweenCurvesCollection* TweenCurvesCollection::Instance() {
    // A reference to the slot, so the assignment below fills the cache itself; a load that gives
    // null leaves it empty and the next call tries again.
    Engine::Ref<TweenCurvesCollection>& cached = Cached();
    if (!cached) cached = Engine::Resources::Load<TweenCurvesCollection>(ASSET_PATH);
    return cached.Get();
}

void TweenCurvesCollection::Describe(Engine::FieldVisitor& visitor) {
    std::vector<ItemRecord> records;
    records.reserve(_items.size());
    for (const auto& item : _items) records.push_back({item->Tag, *item->Curve()});
    visitor("items", records);
    if (!visitor.IsReading()) return;
    // Reading replaces every item with a new object, so an item pointer taken earlier stays valid
    // but is no longer in the list.
    _items.clear();
    for (ItemRecord& record : records)
        _items.push_back(std::make_shared<TweenCurvesCollectionItem>(
            std::move(record.tag), std::make_shared<Engine::AnimationCurve>(std::move(record.curve))));
}

void TweenCurvesCollection::Add(std::shared_ptr<TweenCurvesCollectionItem> item) {
    if (item) _items.push_back(std::move(item));
}

bool TweenCurvesCollection::Remove(const TweenCurvesCollectionItem* item) {
    // Matches by address, not by tag; an item added twice loses only its first entry.
    auto it = std::find_if(_items.begin(), _items.end(), [item](const auto& entry) { return entry.get() == item; });
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
}

void TweenCurvesCollection::RemoveAt(int index) {
    // With 3 items, 0 to 2 pass and 3 throws; an empty list rejects every index.
    if (index < 0 || index >= Count()) throw std::out_of_range(kRangeError);
    _items.erase(_items.begin() + index);
}

const std::shared_ptr<TweenCurvesCollectionItem>& TweenCurvesCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range(kRangeError);
    return _items[static_cast<std::size_t>(index)];
}

std::shared_ptr<TweenCurvesCollectionItem> TweenCurvesCollection::FindItem(const std::string& tag) const {
    for (const auto& item : _items)
        if (item->Tag == tag) return item;
    return nullptr;
}

} // namespace Tween
