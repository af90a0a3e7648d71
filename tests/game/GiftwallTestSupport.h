#pragma once
// A gift wall server of the test's own: the local HTTPS server with a catalogue and icons,
// trusted through the test authority, named by the build setting giftwallHost.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LocalHttpsServer.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "TestSupport.h"

namespace gifttest {

struct Entry {
  int id;
  std::string package;
  std::string title;
  std::string icon;
  std::string extra = "";
};

// One "gift" element.
inline std::string Gift(const Entry& e) {
  return "<gift id=\"" + std::to_string(e.id) + "\"><packageName>" + e.package + "</packageName><title>" + e.title +
         "</title><detailed>about " + e.title + "</detailed><icon_imagePath>" + e.icon +
         "</icon_imagePath><marketUrl>https://store.test/" + e.package + "</marketUrl>" + e.extra + "</gift>";
}

inline std::string Catalogue(const std::vector<Entry>& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><giftList>";
  for (const Entry& e : entries) xml += Gift(e);
  return xml + "</giftList>";
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PNG of one colour, drawn by the software renderer.
inline std::string SolidPng(const std::string& path, int width, int height, uint32_t rgb) {
  Platform::SoftwareRenderer renderer(width, height);
  renderer.Clear(Platform::Color::Hex(rgb));
  renderer.Present();
  if (!renderer.SavePng(path)) return {};
  return ReadBytes(path);
}

// Starts the server and points the game at it. Call before GiftwallMgr is first used.
class GiftwallServer {
 public:
  bool Start() {
    if (!certificates.ok()) return false;
    // No test here waits for a request to time out; the bound is only for a server that is slow
    // to answer on a loaded machine, where 5 s was seen to run out.
    Platform::WebRequest::DefaultSettings().timeoutSeconds = 30;
    if (!TrustAndStart(certificates, server)) return false;
    Platform::BuildSettings::Set("giftwallHost", "127.0.0.1:" + std::to_string(server.port()));
    return true;
  }
  ~GiftwallServer() {
    Platform::WebRequest::DefaultSettings() = {};
    Platform::BuildSettings::Clear();
  }
  std::string Root() const { return server.Url("/"); }

  TestCertificates certificates;
  LocalHttpsServer server{certificates.trusted()};
};

}  // namespace gifttest
