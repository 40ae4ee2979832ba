/*
 * Runs each show callback synchronously, before the show method returns, so a caller must be ready
 * for its answer inside the call; an empty callback is skipped, because invoking an empty
 * std::function throws.
 */
#include "progress/advertising/AdsHelper.h"

#include "engine/core/Log.h"
#include "storage/savedata/Player.h"

namespace Korrimond {

namespace {

void Succeed(const AdsHelper::Callback& callback) {
    if (callback) callback(true);
}

} // namespace

void AdsHelper::ShowInterstitial(const std::string&, const Callback& callback) { Succeed(callback); }

void AdsHelper::ShowRewaredVideo(const std::string&, const Callback& callback) { Succeed(callback); }

void AdsHelper::ShowRewaredVideoOrMessage(const std::string&, const Callback& callback) { Succeed(callback); }

void AdsHelper::ShowBanner() {
    Player::Instance();
    Engine::Debug::Log("AdsHelper: Show banner");
}

void AdsHelper::HideBanner() { Engine::Debug::Log("AdsHelper: Hide banner"); }

} // namespace Korrimond
