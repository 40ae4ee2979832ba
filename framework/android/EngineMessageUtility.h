// Links a Java object to a scene object by name, so the Java side can address its messages
// to that object: the Java object's "setSceneObjectName" gets the name, or null to unlink.
#pragma once

namespace Engine {
class AndroidJavaObject;
class Component;
} // namespace Engine

namespace Cairn {

// Static. Errors of the Java side reach the caller as Engine::AndroidJavaException.
class EngineMessageUtility {
public:
    EngineMessageUtility() = delete;

    // Names the component's scene object; a component without one (destroyed) sends null.
    static void Link(Engine::AndroidJavaObject& javaObject, const Engine::Component& component);
    static void Unlink(Engine::AndroidJavaObject& javaObject);
};

} // namespace Cairn
