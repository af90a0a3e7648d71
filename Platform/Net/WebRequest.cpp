#include "Platform/Net/WebRequest.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "Platform/Assets/AssetBundle.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Net/ImageHeader.h"
#include "Platform/Net/WebRequestSystem.h"
#include "Platform/Render/Texture.h"

namespace Platform {

struct WebRequest::Transfer {
  explicit Transfer(WebRequest& request) : owner(request) { errorBuffer[0] = '\0'; }
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // libcurl's OpenSSL set-up, after it has loaded the usual authorities: adds those of the
  // extra file to the same store, so both are trusted.
  static CURLcode AddAuthorities(CURL*, void* sslContext, void* user) {
    const auto& transfer = *static_cast<Transfer*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (!store || X509_STORE_load_file(store, transfer.owner.settings.extraCaFile.c_str()) != 1)
      return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
  }

  // libcurl hands over the body piece by piece; refusing a piece (a count other than the one
  // given) ends the transfer with CURLE_WRITE_ERROR.
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    auto& body = transfer.owner.body_;
    if (body.size() + bytes > transfer.maxBytes) {
      transfer.overCap = true;
      return 0;
    }
    try {
      body.insert(body.end(), data, data + bytes);
    } catch (const std::bad_alloc&) {
      transfer.outOfMemory = true;
      return 0;
    }
    transfer.owner.received_ += static_cast<int64_t>(bytes);
    return bytes;
  }

  WebRequest& owner;
  CURL* easy = nullptr;
  // Extra request headers (a POST's Content-Type); freed after the handle.
  curl_slist* headers = nullptr;
  // The body cap in bytes.
  size_t maxBytes = 0;
  // The body passed the cap (or memory ran out) and the write was refused.
  bool overCap = false;
  bool outOfMemory = false;
  // libcurl's own words for the last failure.
  char errorBuffer[CURL_ERROR_SIZE];
};

namespace {

// At least a millisecond: libcurl reads 0 as "no timeout".
long Milliseconds(double seconds) {
  const double ms = seconds * 1000.0;
  if (!(ms >= 1.0)) return 1;
  return ms > 1e9 ? 1000000000L : static_cast<long>(ms);
}

// The URL for the log: without its query and fragment, which may carry tokens.
std::string LoggedUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// A bundle's downloaded file is named after the URL's last segment, kept to safe characters.
std::string SafeFileName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    safe.push_back(plain ? c : '_');
  }
  if (safe.empty() || safe.front() == '.') safe = "bundle" + safe;
  return safe.substr(0, 100);
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Kind::Plain, std::move(url));
}
std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
  return std::make_shared<WebRequest>(Kind::Texture, std::move(url));
}
std::shared_ptr<WebRequest> WebRequest::GetAudioClip(std::string url) {
  return std::make_shared<WebRequest>(Kind::AudioClip, std::move(url));
}
std::shared_ptr<WebRequest> WebRequest::GetAssetBundle(std::string url) {
  return std::make_shared<WebRequest>(Kind::AssetBundle, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto request = std::make_shared<WebRequest>(Kind::Plain, std::move(url));
  request->post_ = true;
  request->postBody_ = std::move(body);
  request->contentTypeHeader_ = "Content-Type: " + contentType;
  return request;
}

WebRequestSettings& WebRequest::DefaultSettings() {
  static WebRequestSettings defaults;
  return defaults;
}

WebRequest::WebRequest(Kind kind, std::string url) : settings(DefaultSettings()), kind_(kind), url_(std::move(url)) {}

WebRequest::~WebRequest() { Detach(); }

AsyncOperationPtr WebRequest::SendWebRequest() {
  if (operation_) return operation_;
  operation_ = std::make_shared<AsyncOperation>();
  if (done_) {
    // Aborted before it was sent.
    operation_->Finish();
    return operation_;
  }
  WebRequestSystem* system = WebRequestSystem::Current();
  if (!system && Engine::Exists()) system = WebRequestSystem::Install(Engine::Current());
  if (!system) {
    Fail(Result::ConnectionError, "no engine runs web requests");
    return operation_;
  }

  transfer_ = std::make_unique<Transfer>(*this);
  transfer_->easy = curl_easy_init();
  CURL* easy = transfer_->easy;
  if (!easy) {
    Fail(Result::ConnectionError, "libcurl cannot make a transfer");
    return operation_;
  }
  transfer_->maxBytes = settings.maxBodyBytes > 0 ? static_cast<size_t>(settings.maxBodyBytes) : 0;

  bool set = true;
  auto option = [&set](CURLcode code) { set = set && code == CURLE_OK; };
  option(curl_easy_setopt(easy, CURLOPT_URL, url_.c_str()));
  if (post_) {
    option(curl_easy_setopt(easy, CURLOPT_POST, 1L));
    option(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.data()));
    option(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size())));
    transfer_->headers = curl_slist_append(transfer_->headers, contentTypeHeader_.c_str());
    // No "Expect: 100-continue" round trip before the body.
    transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
    set = set && transfer_->headers;
    option(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers));
  } else {
    option(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
  }
  // Only the web: no file://, no other schemes, not even through a redirect.
  option(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  option(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  option(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
  option(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, settings.maxRedirects))));
  option(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
  option(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
  if (!settings.caBundlePath.empty()) {
    // That file and nothing else.
    option(curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caBundlePath.c_str()));
    option(curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr));
  }
  if (!settings.extraCaFile.empty()) {
    option(curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::AddAuthorities));
    option(curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, transfer_.get()));
    // A store shared between transfers would keep the added authorities for requests that
    // did not ask for them.
    option(curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L));
  }
  option(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds)));
  option(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings.timeoutSeconds)));
  // Refuses a Content-Length over the cap before the body comes; the write callback holds
  // bodies without one to the same cap. (0 would mean "no limit" here.)
  if (transfer_->maxBytes > 0)
    option(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer_->maxBytes)));
  // Statuses of 400 and above end the transfer without their bodies.
  option(curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L));
  // No signals: the process has other threads.
  option(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  option(curl_easy_setopt(easy, CURLOPT_USERAGENT, "FruitStack"));
  option(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write));
  option(curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer_.get()));
  option(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer));
  option(curl_easy_setopt(easy, CURLOPT_PRIVATE, this));
  if (!set) {
    Fail(Result::ConnectionError, "libcurl refuses the request's options");
    return operation_;
  }
  std::string error;
  if (!system->Start(this, error)) Fail(Result::ConnectionError, error);
  return operation_;
}

void WebRequest::Abort() { Fail(Result::Aborted, "aborted"); }

void WebRequest::Dispose() {
  Abort();
  body_ = {};
  texture_.reset();
  audioClip_.reset();
  assetBundle_.reset();
}

void WebRequest::Detach() {
  if (system_) system_->Stop(this);
  transfer_.reset();
}

void* WebRequest::easyHandle() const { return transfer_ ? transfer_->easy : nullptr; }

void WebRequest::Orphan() { Fail(Result::Aborted, "the web request system stopped"); }

void WebRequest::UpdateProgress() {
  if (!transfer_ || !transfer_->easy) return;
  curl_off_t total = -1;
  if (curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK || total <= 0) return;
  const double share = std::min(1.0, static_cast<double>(received_) / static_cast<double>(total));
  progress_ = std::max(progress_, static_cast<float>(share));
  if (operation_) operation_->progress = progress_;
}

void WebRequest::Complete(int code) {
  const auto result = static_cast<CURLcode>(code);
  long status = 0;
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
  responseCode_ = status;
  const bool overCap = transfer_->overCap || result == CURLE_FILESIZE_EXCEEDED;
  const bool outOfMemory = transfer_->outOfMemory;
  const std::string curlError = transfer_->errorBuffer[0] ? transfer_->errorBuffer : curl_easy_strerror(result);
  Detach();

  if (overCap) {
    Fail(Result::DataProcessingError,
         "the response is larger than the limit of " + std::to_string(settings.maxBodyBytes) + " bytes");
  } else if (outOfMemory) {
    Fail(Result::DataProcessingError, "out of memory for the response");
  } else if (result == CURLE_HTTP_RETURNED_ERROR || (result == CURLE_OK && status >= 400)) {
    Fail(Result::ProtocolError, "HTTP status " + std::to_string(status));
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    // libcurl words a timeout by the stage it hit (connect, TLS handshake, transfer); callers see one text.
    // Either limit may have run out (connecting or the whole transfer); libcurl's text says which.
    Fail(Result::ConnectionError, "timed out (" + curlError + ")");
  } else if (result != CURLE_OK) {
    Fail(Result::ConnectionError, curlError);
  } else if (!Decode()) {
    Fail(Result::DataProcessingError, error_);
  } else {
    Succeed();
  }
}

void WebRequest::Succeed() {
  done_ = true;
  result_ = Result::Success;
  error_.clear();
  progress_ = 1;
  if (operation_) operation_->Finish();
}

void WebRequest::Fail(Result result, std::string error) {
  if (done_) return;
  Detach();
  done_ = true;
  result_ = result;
  error_ = std::move(error);
  if (operation_) operation_->Finish();
  if (result != Result::Aborted) Log::Info("Web request for " + LoggedUrl(url_) + " failed: " + error_);
}

std::string WebRequest::ContentName() const {
  std::string path = url_.substr(0, url_.find_first_of("?#"));
  const size_t scheme = path.find("://");
  if (scheme != std::string::npos) path = path.substr(scheme + 3);
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

bool WebRequest::Decode() {
  switch (kind_) {
    case Kind::Plain:
      return true;

    case Kind::Texture: {
      const auto header = ImageHeader::Read(body_);
      if (!header) {
        error_ = "the body is not a PNG or JPEG image";
        return false;
      }
      if (header->width <= 0 || header->height <= 0 ||
          header->width * header->height > std::max<int64_t>(0, settings.maxTexturePixels)) {
        error_ = "the image is " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                 " pixels, over the limit of " + std::to_string(settings.maxTexturePixels) + " pixels";
        return false;
      }
      texture_ = Texture::Decode(WithoutExtension(ContentName()), body_);
      if (!texture_) {
        error_ = "the image cannot be decoded";
        return false;
      }
      body_ = {};
      return true;
    }

    case Kind::AudioClip: {
      audioClip_ = AudioClip::FromBytes(WithoutExtension(ContentName()), std::move(body_));
      body_ = {};
      if (!audioClip_) {
        error_ = "the body is not a WAV or Ogg Vorbis sound";
        return false;
      }
      return true;
    }

    case Kind::AssetBundle: {
      // Bundles open from files: the body goes to a private folder of its own in the data
      // folder, is opened (and checked) from there, and the file is removed again at once; the
      // open bundle keeps reading through its open handle.
      std::error_code fsError;
      std::filesystem::path base = Application::persistentDataPath().empty()
                                       ? std::filesystem::temp_directory_path(fsError) / "fruitstack-web"
                                       : std::filesystem::path(Application::persistentDataPath()) / "WebBundles";
      std::filesystem::create_directories(base, fsError);
      std::string folder = (base / "XXXXXX").string();
      if (!mkdtemp(folder.data())) {
        error_ = "no folder to store the bundle in";
        return false;
      }
      const std::filesystem::path file = std::filesystem::path(folder) / SafeFileName(ContentName());
      bool written = false;
      {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(body_.data()), static_cast<std::streamsize>(body_.size()));
        written = static_cast<bool>(out);
      }
      if (written) assetBundle_ = AssetBundle::LoadFromFile(file.string());
      std::filesystem::remove_all(folder, fsError);
      body_ = {};
      if (!written) {
        error_ = "the bundle cannot be stored";
        return false;
      }
      if (!assetBundle_) {
        error_ = "the body is not a bundle";
        return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace Platform
