// A pool of component copies made from one object template: copies hang under a container
// object, are named after the template with a running number, and (when asked) wait
// deactivated while parked.
#pragma once

#include "common/helpers/TypeNames.h"
#include "common/pools/Pool.h"
#include "common/pools/PrefabHelper.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Cairn::Collections::Pools {

// Pools T components, each on the root of its own template copy.
template <class T>
class PrefabPool : public Pool<T*> {
public:
    // Copies of `itemPrefab` (whose root must carry a T) under `container`; a null container
    // leaves the copies at the scene root.
    PrefabPool(const Engine::Template* itemPrefab, Engine::GameObject* container, bool changeActive, bool changeLayer,
               int additionalCapacity)
        : Pool<T*>(additionalCapacity), _itemPrefab(itemPrefab), _container(container), _changeLayer(changeLayer),
          _changeActive(changeActive) {}

protected:
    // A copy attached to the container (its layer with _changeLayer, local scale 1, local
    // position 0), deactivated with _changeActive and named "<template>_<n>". A template
    // that gives no T logs "PrefabPool.createItem<T>() - could not create item", its copy is
    // destroyed and null is answered.
    T* createItem() override {
        Engine::GameObject* copy = Helpers::PrefabHelper::Instantiate(_itemPrefab.Get(), _container.Get(), _changeLayer);
        T* item = copy ? copy->GetComponent<T>() : nullptr;
        if (!item) {
            if (copy) Engine::Object::Destroy(copy);
            Engine::Debug::LogError(Engine::Format("PrefabPool.createItem<{0}>() - could not create item", TypeNames::ShortName<T>()));
            return nullptr;
        }
        if (_changeActive) copy->SetActive(false);
        copy->SetName(Engine::Format("{0}_{1}", _itemPrefab->Name(), _instancesCount));
        ++_instancesCount;
        return item;
    }
    void onAfterTake(T* item) override {
        if (_changeActive) item->GetGameObject()->SetActive(true);
        Pool<T*>::onAfterTake(item);
    }
    void onBeforeRelease(T* item) override {
        Pool<T*>::onBeforeRelease(item);
        if (_changeActive) item->GetGameObject()->SetActive(false);
    }
    void destroyItem(T* item) override { Engine::Object::Destroy(item->GetGameObject()); }

private:
    Engine::Ref<const Engine::Template> _itemPrefab;
    Engine::Ref<Engine::GameObject> _container;
    bool _changeLayer;
    bool _changeActive;
    int _instancesCount = 0;
};

} // namespace Cairn::Collections::Pools
