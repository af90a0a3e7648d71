/*
 * Moves libcurl transfers on from the frame loop through one multi handle. Start registers a
 * request's easy handle and lists the request in active_; Poll then drives the transfers, matches
 * each finished handle to its request through libcurl's private pointer and calls Complete.
 * active_ holds plain pointers, so a request has to leave it through Stop before it is destroyed.
 * The constructor sets the file-wide current pointer and the destructor clears it, which is how
 * Install finds an existing system.
 */
#include "Platform/Net/WebRequestSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <mutex>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Net/WebRequest.h"

namespace Platform {

struct WebRequestSystem::Multi {
  CURLM* handle = nullptr;
};

namespace {
WebRequestSystem* current = nullptr;
}  // namespace

WebRequestSystem::WebRequestSystem() : multi_(std::make_unique<Multi>()) {
  assert(!current && "one web request system at a time");
  // Once per process, before any other libcurl call; never undone (other systems may follow).
  static std::once_flag initialised;
  std::call_once(initialised, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl cannot start; web requests will fail");
  });
  multi_->handle = curl_multi_init();
  active_.reserve(16);
  current = this;
}

WebRequestSystem::~WebRequestSystem() {
  // Orphan takes each request out of active_, so walk a copy.
  const std::vector<WebRequest*> running = active_;
  for (WebRequest* request : running) request->Orphan();
  // Comes after the Orphan calls, since libcurl wants easy handles out of a multi handle before
  // its cleanup.
  if (multi_->handle) curl_multi_cleanup(multi_->handle);
  current = nullptr;
}

WebRequestSystem* WebRequestSystem::Install(Engine& engine) {
  if (current) return current;
  return engine.AddSubsystem(std::make_unique<WebRequestSystem>());
}

WebRequestSystem* WebRequestSystem::Current() { return current; }

bool WebRequestSystem::Start(WebRequest* request, std::string& error) {
  if (!multi_->handle) {
    error = "libcurl cannot run transfers";
    return false;
  }
  const CURLMcode code = curl_multi_add_handle(multi_->handle, request->easyHandle());
  if (code != CURLM_OK) {
    error = curl_multi_strerror(code);
    return false;
  }
  // Listed only once libcurl has accepted the handle, so a refused request leaves nothing to undo
  // here.
  active_.push_back(request);
  request->system_ = this;
  return true;
}

void WebRequestSystem::Stop(WebRequest* request) {
  curl_multi_remove_handle(multi_->handle, request->easyHandle());
  std::erase(active_, request);
  request->system_ = nullptr;
}

void WebRequestSystem::Poll() {
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_->handle, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_->handle, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is gone once its handle leaves the multi handle: copy what it says first.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    char* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<WebRequest*>(owner);
    // The pointer is looked up in active_ before it is used. Complete may change active_ here,
    // because this loop walks libcurl's message queue.
    if (request && std::find(active_.begin(), active_.end(), request) != active_.end())
      request->Complete(result);
    else
      curl_multi_remove_handle(multi_->handle, easy);
  }
  // This walks active_ itself, so UpdateProgress must not start or stop a request.
  for (WebRequest* request : active_) request->UpdateProgress();
}

void WebRequestSystem::WaitForActivity(int milliseconds) {
  if (active_.empty() || !multi_->handle) return;
  curl_multi_poll(multi_->handle, nullptr, 0, std::max(0, milliseconds), nullptr);
}

}  // namespace Platform
