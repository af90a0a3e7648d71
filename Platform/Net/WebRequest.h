#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/AsyncOperation.h"
#include "Platform/Net/WebRequestSettings.h"

namespace Platform {

class AssetBundle;
class AudioClip;
class Texture;
class WebRequestSystem;

// One HTTP(S) GET (or a POST of a body), run by the WebRequestSystem's poll in the late step of each frame. Main thread
// only. Make it with one of the Get functions, adjust `settings` if needed, SendWebRequest, then
// wait for isDone (or for the operation SendWebRequest returns):
//
//   auto request = Platform::WebRequest::GetTexture(url);
//   co_await Platform::WaitFor(request->SendWebRequest());
//   if (request->result() == Platform::WebRequest::Result::Success) Show(request->texture());
//
// Only http and https are spoken (redirects included), certificates and host names are always
// checked, and the settings bound the time, the body size, the redirects and a texture's pixels.
// A status of 400 or above is a failure. Letting go of the last reference aborts the transfer.
class WebRequest {
 public:
  // What the body is turned into once it has arrived.
  enum class Kind {
    // The body as it is: text() and data().
    Plain,
    // A PNG or JPEG image: texture().
    Texture,
    // A WAV or Ogg Vorbis file, the encoding told by its bytes: audioClip().
    AudioClip,
    // A bundle file: assetBundle().
    AssetBundle,
  };

  enum class Result {
    InProgress,
    Success,
    // No answer: refused address or protocol, timeout, certificate not trusted, too many redirects.
    ConnectionError,
    // The server answered with a status of 400 or above.
    ProtocolError,
    // The body was over the size cap, or could not be turned into the content asked for.
    DataProcessingError,
    // Abort or Dispose ended it.
    Aborted,
  };

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> GetTexture(std::string url);
  static std::shared_ptr<WebRequest> GetAudioClip(std::string url);
  static std::shared_ptr<WebRequest> GetAssetBundle(std::string url);
  // POSTs `body` with the Content-Type `contentType`; the answer is kept as a Plain body.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

  // The settings each new request starts from (the app's, or a test's own CA file).
  static WebRequestSettings& DefaultSettings();

  WebRequest(Kind kind, std::string url);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  // Starts the transfer on the running engine's WebRequestSystem (installed on first use). The
  // operation is done when the request is; sending again returns the same operation. A request
  // that cannot start (no engine, a URL libcurl refuses) is done at once, as a failure.
  AsyncOperationPtr SendWebRequest();

  // Ends the transfer now, as Aborted, unless it is already done.
  void Abort();
  // Aborts and lets go of the body and the content.
  void Dispose();

  Kind kind() const { return kind_; }
  bool isPost() const { return post_; }
  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  Result result() const { return result_; }
  // Why it failed, in words; empty while running and on success.
  const std::string& error() const { return error_; }
  // The HTTP status of the last response; 0 when none came.
  long responseCode() const { return responseCode_; }
  // 0 until the body's length is known, then the share received; 1 once it succeeded. Never
  // goes down.
  float downloadProgress() const { return progress_; }
  // Bytes of the body received so far.
  int64_t downloadedBytes() const { return received_; }

  // The body (Plain requests keep it; the others give it up once decoded).
  const std::vector<unsigned char>& data() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  // The decoded content of a successful request of that kind; null otherwise.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::shared_ptr<AudioClip>& audioClip() const { return audioClip_; }
  const std::shared_ptr<AssetBundle>& assetBundle() const { return assetBundle_; }

  // Limits of this request; read when it is sent.
  WebRequestSettings settings;

  // libcurl's side of a transfer in flight (WebRequest.cpp).
  struct Transfer;

 private:
  friend class WebRequestSystem;

  // The system's poll: the transfer ended with libcurl's `code` (a CURLcode).
  void Complete(int code);
  // The system's poll: the share of the body received so far.
  void UpdateProgress();
  // The system is going away with this request still running.
  void Orphan();
  void Fail(Result result, std::string error);
  void Succeed();
  // Turns the body into the content of this request's kind; false (and `error_` set) when it is
  // not that kind of content.
  bool Decode();
  // The last path segment of the URL, for the names of decoded assets.
  std::string ContentName() const;
  void Detach();
  // The transfer's libcurl easy handle, for the system; null when none runs.
  void* easyHandle() const;

  Kind kind_;
  std::string url_;
  // A POST's body and its Content-Type header line.
  bool post_ = false;
  std::string postBody_;
  std::string contentTypeHeader_;
  std::unique_ptr<Transfer> transfer_;
  // The system running the transfer; null when none is.
  WebRequestSystem* system_ = nullptr;
  AsyncOperationPtr operation_;
  bool done_ = false;
  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  float progress_ = 0;
  int64_t received_ = 0;
  std::vector<unsigned char> body_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<AudioClip> audioClip_;
  std::shared_ptr<AssetBundle> assetBundle_;
};

}  // namespace Platform
