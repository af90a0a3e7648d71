#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// The limits of one web request. Every request starts with WebRequest::DefaultSettings() and
// may change its copy until it is sent. Certificate checks are not among them: they are always on.
struct WebRequestSettings {
  // Seconds allowed to connect, TLS handshake included.
  double connectTimeoutSeconds = 10;
  // Seconds allowed for the whole transfer, connecting included.
  double timeoutSeconds = 60;
  // Largest body accepted, in bytes; a response that announces more is refused before its body
  // arrives, and one that sends more is cut off when it passes the mark.
  int64_t maxBodyBytes = 32LL * 1024 * 1024;
  // Redirects followed before the request fails.
  int maxRedirects = 5;
  // Largest texture accepted, in pixels (width * height, 4 bytes each once decoded); read from
  // the image's header before any pixel is decoded.
  int64_t maxTexturePixels = 4096LL * 4096LL;
  // A PEM file of the certificate authorities to trust instead of the system's (tests that run
  // their own server); empty: the system's store.
  std::string caBundlePath;
  // A PEM file of certificate authorities trusted besides the others (the build setting
  // caFile: a gift wall of one's own with a certificate it made); empty: none.
  std::string extraCaFile;
};

}  // namespace Platform
