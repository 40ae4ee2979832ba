/*
 * Joins the asset's base address to the service path, chooses the base by build kind and passes
 * the fields by name to a visitor.
 */
#include "progress/promo/QKPromoFetchSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKPromoFetchSettings, "QKPromoFetchSettings")

namespace {

std::string WithConfigPath(const std::string& base) {
    return base.empty() ? std::string() : base + QKPromoFetchSettings::CONFIG_PATH;
}

} // namespace

std::string QKPromoFetchSettings::DevelopmentServerUri() { return WithConfigPath(Instance()->developmentServerBase); }

std::string QKPromoFetchSettings::ProductionServerUri() { return WithConfigPath(Instance()->productionServerBase); }

std::string QKPromoFetchSettings::ServerUri() {
    return Engine::Debug::IsDebugBuild() ? DevelopmentServerUri() : ProductionServerUri();
}

void QKPromoFetchSettings::Describe(Engine::FieldVisitor& v) {
    v("authToken", authToken);
    v("developmentServerBase", developmentServerBase);
    v("productionServerBase", productionServerBase);
    v("androidSettings", androidSettings);
}
