#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Assets/AssetBundle.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Routine.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Render/Texture.h"
#include "Scripts/Framework/Singleton/SingletonAutoMono.h"

// Loads from the network by URL: a text (std::string), raw bytes (std::vector<unsigned char>), a
// texture, an audio clip or a bundle. While a load runs, E_MusicDownloadProgress carries its
// progress every frame (0..1); then the content goes to callBack and the event carries 1, or
// failCallBack runs and it carries -1. Loads of any other type fail at once. The limits of every
// request (timeouts, body and image caps, trusted authorities) are Platform::WebRequest's.
class UWQResMgr : public SingletonAutoMono<UWQResMgr> {
 public:
  // What a load of T hands its callback: the text or bytes themselves, else the shared asset.
  template <class T>
  using Content = std::conditional_t<std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<unsigned char>>, T,
                                     std::shared_ptr<T>>;
  using Deliver = std::function<void(const Platform::WebRequest&)>;

  template <class T>
  void LoadRes(const std::string& path, std::function<void(Content<T>)> callBack,
               std::function<void()> failCallBack = nullptr) {
    using Platform::WebRequest;
    std::shared_ptr<WebRequest> request;
    Deliver deliver;
    if constexpr (std::is_same_v<T, std::string>) {
      request = WebRequest::Get(path);
      deliver = [callBack](const WebRequest& done) { callBack(done.text()); };
    } else if constexpr (std::is_same_v<T, std::vector<unsigned char>>) {
      request = WebRequest::Get(path);
      deliver = [callBack](const WebRequest& done) { callBack(done.data()); };
    } else if constexpr (std::is_same_v<T, Platform::Texture>) {
      request = WebRequest::GetTexture(path);
      deliver = [callBack](const WebRequest& done) { callBack(done.texture()); };
    } else if constexpr (std::is_same_v<T, Platform::AudioClip>) {
      request = WebRequest::GetAudioClip(path);
      deliver = [callBack](const WebRequest& done) { callBack(done.audioClip()); };
    } else if constexpr (std::is_same_v<T, Platform::AssetBundle>) {
      request = WebRequest::GetAssetBundle(path);
      deliver = [callBack](const WebRequest& done) { callBack(done.assetBundle()); };
    }
    // Any other type: no request, and the routine fails at once.
    if (request && !callBack) deliver = nullptr;
    StartDownload(std::move(request), std::move(deliver), std::move(failCallBack));
  }

  // Stops the most recently started download, if it still runs: its callbacks are never called
  // and its transfer is aborted.
  void StopDownload();

 private:
  void StartDownload(std::shared_ptr<Platform::WebRequest> request, Deliver deliver,
                     std::function<void()> failCallBack);
  Platform::Routine ReallyLoadRes(std::shared_ptr<Platform::WebRequest> request, Deliver deliver,
                                  std::function<void()> failCallBack);

  // The most recently started download routine.
  Platform::RoutineHandle downloadRoutine;
  // Its request, aborted along with it.
  std::weak_ptr<Platform::WebRequest> downloadRequest;
};
