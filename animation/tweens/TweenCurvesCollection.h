// The settings asset of named tween curves that an EaseCurve can pick by tag, and its items.
// The asset is the settings file "TweenCurvesCollection.json" under the resources:
//   {"items": [{"tag": "EaseInOut", "curve": {"keys": [{"time": 0, "value": 0}, ...]}}]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/SettingsAsset.h"

namespace Tween {

// One named curve; a new item holds the straight line from (0, 0) to (1, 1).
class TweenCurvesCollectionItem {
public:
    TweenCurvesCollectionItem();
    explicit TweenCurvesCollectionItem(std::string tag);
    // Throws ArgumentNullException naming "curve" for a null curve.
    TweenCurvesCollectionItem(std::string tag, std::shared_ptr<Engine::AnimationCurve> curve);

    std::string Tag;

    const std::shared_ptr<Engine::AnimationCurve>& Curve() const { return _curve; }
    // A null curve is ignored.
    void SetCurve(std::shared_ptr<Engine::AnimationCurve> curve);

private:
    std::shared_ptr<Engine::AnimationCurve> _curve;
};

// The list of named curves, loaded once from the resources and cached.
class TweenCurvesCollection : public Engine::ScriptableObject {
public:
    static constexpr const char* ASSET_PATH = "TweenCurvesCollection";

    TweenCurvesCollection() { SetName(ASSET_PATH); }

    // The cached asset; when it is missing or destroyed, loaded again from the resources
    // (Engine::Resources::Load at ASSET_PATH). Null when the resources hold none.
    static TweenCurvesCollection* Instance();

    // The settings file's "items": a list of {"tag", "curve"}.
    void Describe(Engine::FieldVisitor& visitor) override;

    int Count() const { return static_cast<int>(_items.size()); }
    // A null item is ignored.
    void Add(std::shared_ptr<TweenCurvesCollectionItem> item);
    // Whether the item was there.
    bool Remove(const TweenCurvesCollectionItem* item);
    // Throws std::out_of_range for a bad index.
    void RemoveAt(int index);
    void Clear() { _items.clear(); }
    // Throws std::out_of_range for a bad index.
    const std::shared_ptr<TweenCurvesCollectionItem>& operator[](int index) const;
    // The first item, in list order, whose tag equals `tag` exactly, or null.
    std::shared_ptr<TweenCurvesCollectionItem> FindItem(const std::string& tag) const;

private:
    std::vector<std::shared_ptr<TweenCurvesCollectionItem>> _items;
};

} // namespace Tween
