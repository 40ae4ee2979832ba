// The mediators the provider factory registers for its built-in value kinds: one per
// transform value, and the colour and alpha mediators that try a mesh's vertex colours,
// then a material, then a sprite renderer.
#pragma once

#include <memory>

#include "animation/simulators/CameraAudioValueProviders.h"
#include "animation/simulators/RendererValueProviders.h"
#include "animation/simulators/TransformValueProviders.h"
#include "animation/simulators/ValueProvider.h"

namespace Cairn::ValueProviders {

// A mediator that serves one provider class through its Instantiate.
template <class TProvider>
class SingleProviderMediator : public IValueProviderMediator {
public:
    std::shared_ptr<IValueObjProvider> GetProvider(const ValueTarget& obj) override { return TProvider::Instantiate(obj); }
};

// "Vector3_TransformGlobalPosition".
class Vector3_TransformGlobalPosition_ProviderMediator final : public SingleProviderMediator<TransformGlobalPositionProvider> {};
// "Vector3_TransformLocalPosition".
class Vector3_TransformLocalPosition_ProviderMediator final : public SingleProviderMediator<TransformLocalPositionProvider> {};
// "Vector3_TransformGlobalScale".
class Vector3_TransformGlobalScale_ProviderMediator final : public SingleProviderMediator<TransformGlobalScaleProvider> {};
// "Vector3_TransformLocalScale".
class Vector3_TransformLocalScale_ProviderMediator final : public SingleProviderMediator<TransformLocalScaleProvider> {};
// "Quaternion_TransformLocalAngle".
class Quaternion_TransformLocalAngle_ProviderMediator final : public SingleProviderMediator<TransformLocalRotationProvider> {};
// "Quaternion_TransformGlobalAngle".
class Quaternion_TransformGlobalAngle_ProviderMediator final : public SingleProviderMediator<TransformGlobalRotationProvider> {};

// "Color_Main": vertex colour 0 of a mesh, else the material's "_Color", else a sprite
// renderer's colour.
class Color_Main_ProviderMediator final : public IValueProviderMediator {
public:
    Color_Main_ProviderMediator();
    std::shared_ptr<IValueObjProvider> GetProvider(const ValueTarget& obj) override { return _sequence.GetProvider(obj); }

private:
    SimpleValueProviderMediator _sequence;
};

// "Float_MainColorAlpha": the alpha of the same three in the same order.
class Float_MainColorAlpha_ProviderMediator final : public IValueProviderMediator {
public:
    Float_MainColorAlpha_ProviderMediator();
    std::shared_ptr<IValueObjProvider> GetProvider(const ValueTarget& obj) override { return _sequence.GetProvider(obj); }

private:
    SimpleValueProviderMediator _sequence;
};

} // namespace Cairn::ValueProviders
