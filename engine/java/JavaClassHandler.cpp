/*
 * Supplies the defaults for the optional parts of a handler: each throws the Java error for a
 * missing member, so a subclass overrides only what its class has and can fall back to these for
 * unknown fields.
 */
#include "engine/java/JavaClassHandler.h"

#include "engine/java/AndroidJavaException.h"

namespace Engine {

JavaValue JavaInstanceHandler::Get(const std::string& field) { throw AndroidJavaException::NoSuchField(field); }

void JavaInstanceHandler::Set(const std::string& field, const JavaValue&) {
    throw AndroidJavaException::NoSuchField(field);
}

JavaValue JavaClassHandler::GetStatic(const std::string& field) { throw AndroidJavaException::NoSuchField(field); }

void JavaClassHandler::SetStatic(const std::string& field, const JavaValue&) {
    throw AndroidJavaException::NoSuchField(field);
}

std::shared_ptr<JavaInstanceHandler> JavaClassHandler::NewInstance(const std::vector<JavaValue>&) {
    throw AndroidJavaException::NoSuchMethod("<init>");
}

} // namespace Engine
