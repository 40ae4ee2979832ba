// The settings asset that stands for one platform variant of an atlas collection in the
// resources, at "tmResources/tm" followed by the collection's platform path; the manager
// loads it when a renderer asks for a collection nobody has made yet.
#pragma once

#include "engine/resources/ScriptableObject.h"
#include "engine/scene/Template.h"

// A link from a resource path to the object template that holds the collection.
class tmResourceCollectionLink : public Engine::ScriptableObject {
public:
    void Describe(Engine::FieldVisitor& v) override;

    // The template whose root carries the tmTextureCollectionPlatform; written in the file as
    // {"$ref": "resource path"}.
    Engine::Ref<Engine::Template> collection;
};
