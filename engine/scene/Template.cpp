/*
 * Constructs templates, and passes registration and lookup by path to the current runtime, giving
 * null when there is none.
 */
#include "engine/scene/Template.h"

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

// The base is initialised before the members, so LastSegment still reads the full path before it
// is moved into _path.
Template::Template(std::string path, Builder builder, bool rectTransform)
    : Object(LastSegment(path)), _path(std::move(path)), _builder(std::move(builder)), _rectTransform(rectTransform) {}

Template* Template::Register(const std::string& path, Builder builder, bool rectTransform) {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->RegisterTemplate(path, std::move(builder), rectTransform) : nullptr;
}

Template* Template::Find(const std::string& path) {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->FindTemplate(path) : nullptr;
}

} // namespace Engine
