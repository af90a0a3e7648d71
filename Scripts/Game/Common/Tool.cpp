/*
 * Opens a store page: off the phone the url goes to the external browser; on it, an Android view
 * intent is built through the Java bridge and started from the current activity.
 */
#include "Scripts/Game/Common/Tool.h"

#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/ExternalBrowser.h"
#include "Scripts/Game/Vibration/Vibration.h"

void Tool::JumpMarketShop(const std::string& url, const std::string& marketPackage) {
  Platform::JavaBridge& bridge = Platform::JavaBridge::Current();
  if (!bridge.IsPhonePlatform()) {
    Platform::ExternalBrowser::Open(url);
    return;
  }
  const Platform::JavaObject intentClass = bridge.FindClass("android.content.Intent");
  const Platform::JavaObject intent = bridge.NewObject(intentClass, {});
  const Platform::JavaObject actionView = bridge.GetStaticObjectField(intentClass, "ACTION_VIEW");
  bridge.CallObjectMethod(intent, "setAction", {actionView});
  const Platform::JavaObject uriClass = bridge.FindClass("android.net.Uri");
  const Platform::JavaObject uri = bridge.CallStaticObjectMethod(uriClass, "parse", {url});
  bridge.CallObjectMethod(intent, "setData", {uri});
  // Ties the intent to the one store app; without a package, Android could offer other apps that
  // handle the url.
  bridge.CallObjectMethod(intent, "setPackage", {marketPackage});
  const Platform::JavaObject hostClass = bridge.FindClass(Vibration::kPlayerHostClass);
  const Platform::JavaObject activity = bridge.GetStaticObjectField(hostClass, "currentActivity");
  // Started from an activity, the intent needs no new-task flag.
  bridge.CallVoidMethod(activity, "startActivity", {intent});
}
