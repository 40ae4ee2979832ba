/*
 * Supplies the parts of the settings asset that need code: the checked read of the placement, the
 * default scheme list and the field list for a visitor. The list fills queriesSchemes when an
 * instance is constructed, so it is in place before Describe hands that member to a visitor.
 */
#include "progress/tapdaq/QKTapdaqSettings.h"

#include "common/helpers/CustomDebug.h"
#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(QKTapdaqSettings, "QKTapdaqSettings")

const std::string& QKTapdaqSettings::PlacementTag() {
    // A reference into the settings instance, not a copy: it shows later changes of the field and
    // must not outlive the instance.
    const std::string& tag = Instance()->placementTag;
    if (tag.empty()) CustomDebug::LogError(PLACEMENT_TAG_EMPTY_ERROR);
    return tag;
}

std::vector<std::string> QKTapdaqSettings::DefaultQueriesSchemes() {
    return {"fb",         "fbapi",       "fbauth2",     "fbshareextension", "fb-messenger-api", "twitter",
            "tweetie",    "instagram",   "whatsapp",    "tg",               "viber",            "skype",
            "snapchat",   "pinterest",   "tumblr",      "reddit",           "linkedin",         "vk",
            "vkauthorize", "ok",         "line",        "kakaotalk",        "wechat",           "weixin",
            "mqq",        "weibo",       "sinaweibo",   "youtube",          "vnd.youtube",      "spotify",
            "soundcloud", "deezer",      "netflix",     "twitch",           "discord",          "slack",
            "zoomus",     "googlechrome", "firefox",    "opera-http",       "comgooglemaps",    "waze",
            "uber",       "lyft",        "airbnb",      "booking",          "tripadvisor",      "yelp",
            "ebay",       "amazon",      "aliexpress",  "wish",             "etsy",             "paypal",
            "venmo",      "shazam",      "duolingo",    "tiktok",           "musically",        "likee",
            "imo",        "hike"};
}

// Each string repeats its member's name, and the visitor knows the field by that string alone, so
// a renamed member needs care here.
void QKTapdaqSettings::Describe(Engine::FieldVisitor& v) {
    v("appID", appID);
    v("key", key);
    v("schemePrefix", schemePrefix);
    v("placementTag", placementTag);
    v("isPortrait", isPortrait);
    v("enableTestMode", enableTestMode);
    v("additionalURLSchemes", additionalURLSchemes);
    v("additionalQueriesSchemes", additionalQueriesSchemes);
    v("queriesSchemes", queriesSchemes);
    v("deepLinkName", deepLinkName);
    v("androidSettings", androidSettings);
}
