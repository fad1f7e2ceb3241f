/*
 * Declares the callback interfaces for rewarded videos, interstitials and banners. Every event is
 * pure virtual, so an implementer has to answer each one, even with an empty body.
 * BridgeAdapterInterface holds one plain pointer per interface, which is why a listener must be
 * cleared there before it is destroyed.
 */
#pragma once
#include <string>

#include "game/economy/zeltra/zeltra_records.hpp"

namespace game::ZeltraSDKNS {

// Who hears the SDK's advertisement callbacks; the unit id is the SDK's own ad unit.
class ZeltraSDKRewardedVideoListener {
 public:
  virtual ~ZeltraSDKRewardedVideoListener() = default;
  virtual void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo& info) = 0;
  // A failure brings a code and a message in place of the CallbackInfo the other events carry.
  virtual void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code, const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayClosed(const std::string& unitId, const CallbackInfo& info) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo& info) = 0;
  // Reported apart from the closing, so a close alone does not mean the reward was earned.
  virtual void onReward(const std::string& unitId, const CallbackInfo& info) = 0;
};

class ZeltraSDKInterstitialAdListener {
 public:
  virtual ~ZeltraSDKInterstitialAdListener() = default;
  virtual void onInterstitialAdShow(const std::string& unitId, const CallbackInfo& info) = 0;
  virtual void onInterstitialAdClose(const std::string& unitId, const CallbackInfo& info) = 0;
  virtual void onInterstitialAdClick(const std::string& unitId, const CallbackInfo& info) = 0;
};

class ZeltraSDKBannerAdListener {
 public:
  virtual ~ZeltraSDKBannerAdListener() = default;
  virtual void onAdImpress(const std::string& unitId, const CallbackInfo& info) = 0;
  virtual void onAdClick(const std::string& unitId, const CallbackInfo& info) = 0;
};

}  // namespace game::ZeltraSDKNS
