// What a settings class needs: the ScriptableObject base, the field visitor its Describe
// receives, and a registrar that names the class for files with a "$type".
//
//   class SphereSettings : public Engine::ScriptableObject {
//   public:
//       float SphereRotationVelocityCoefficient() const { return _velocity; }
//       void Describe(Engine::FieldVisitor& v) override { v("sphereRotationVelocityCoefficient", _velocity); }
//   private:
//       float _velocity = 0.5f;
//   };
//   VELMORA_SETTINGS_TYPE(SphereSettings, "SphereSettings")   // in SphereSettings.cpp
//
// The registrar is optional when callers name the class themselves (Resources::Load<T>);
// it is needed for untyped loads and for "$type" in files. Put it in a source file that
// the program links for other reasons: a static library drops a file nothing refers to.
#pragma once

#include "engine/resources/FieldVisitor.h"
#include "engine/resources/ScriptableObject.h"

#define VELMORA_SETTINGS_CONCAT_INNER(a, b) a##b
#define VELMORA_SETTINGS_CONCAT(a, b) VELMORA_SETTINGS_CONCAT_INNER(a, b)

// Registers a settings class under a name at start-up; use at namespace scope.
#define VELMORA_SETTINGS_TYPE(Type, Name)                                                   \
    namespace {                                                                             \
    [[maybe_unused]] const bool VELMORA_SETTINGS_CONCAT(velmoraSettingsType_, __LINE__) =   \
        ::Engine::ScriptableObject::RegisterType<Type>(Name);                               \
    }
