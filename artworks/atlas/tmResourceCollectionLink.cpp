/*
 * Ties the link type to its settings name and hands its one field to a visitor.
 */
#include "artworks/atlas/tmResourceCollectionLink.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(tmResourceCollectionLink, "tmResourceCollectionLink")

void tmResourceCollectionLink::Describe(Engine::FieldVisitor& v) { v("collection", collection); }
