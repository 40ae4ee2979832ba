/*
 * Turns a component into its scene object's name and hands that to the Java object. Link and
 * Unlink share one Java call, unlinking being the case without a name.
 */
#include "framework/android/EngineMessageUtility.h"

#include <optional>
#include <string>

#include "engine/java/AndroidJavaObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/android/FoundationJavaSide.h"

namespace Cairn {

void EngineMessageUtility::Link(Engine::AndroidJavaObject& javaObject, const Engine::Component& component) {
    std::optional<std::string> name;
    // The name is read once here, so a renamed object needs another Link.
    if (const Engine::GameObject* object = component.GetGameObject()) name = object->Name();
    Android::EngineMessageJava::SetSceneObjectName(javaObject, name);
}

void EngineMessageUtility::Unlink(Engine::AndroidJavaObject& javaObject) {
    Android::EngineMessageJava::SetSceneObjectName(javaObject, std::nullopt);
}

} // namespace Cairn
