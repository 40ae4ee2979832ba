/*
 * Hands the banner's three fields to the visitor by name.
 */
#include "progress/ironsource/IronSourceBannerSettings.h"

void IronSourceBannerSettings::Describe(Engine::FieldVisitor& v) {
    v("sizeType", sizeType);
    v("position", position);
    v("customBannerSize", customBannerSize);
}
