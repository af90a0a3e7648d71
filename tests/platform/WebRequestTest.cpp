/*
 * Runs real web requests against an HTTPS server on the local machine and checks what each one
 * ends with. The fixture makes certificates, has requests trust them, starts the server and
 * installs the request system in the engine. A test registers a response under a path, sends a
 * request and steps frames until it is done, since transfers progress as frames run. It then reads
 * the result, error, status and content. Settings are changed on a single request before it is
 * sent, and the shared defaults are reset after each fixture test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "BundleBuilder.h"
#include "LocalHttpsServer.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Routine.h"
#include "Platform/Core/TextAsset.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Net/WebRequestSystem.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/Render/Texture.h"
#include "TestSupport.h"

using Platform::WebRequest;
using Platform::WebRequestSystem;
using Result = Platform::WebRequest::Result;

namespace {

std::string AsString(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Opened as binary so image and bundle bytes arrive unchanged. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first bytes of a PNG that says it is width x height; nothing after the header.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The length is passed explicitly because the text starts with zero bytes, at which an ordinary
  // string conversion would stop. 0x0d is the 13 bytes of header data that follow: 4 for the
  // width, 4 for the height and the 5 added last.
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  // PNG stores numbers with the highest byte first, so 4097 becomes 00 00 10 01.
  for (const uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
  b += std::string("\x08\x06\0\0\0", 5);
  return b;
}

class WebRequestTest : public EngineTest {
 protected:
  // The order matters: without certificates the test is skipped before anything starts, and a
  // server that fails to start ends the test before its body runs. The engine gets its request
  // system last.
  void SetUp() override {
    if (!certificates.ok()) GTEST_SKIP() << certificates.failure();
    ASSERT_TRUE(TrustAndStart(certificates, server));
    system = WebRequestSystem::Install(engine);
  }
  // The default settings are shared by the whole process, so they are reset to keep one test's
  // trust from reaching the next. GoogleTest also calls this after a skipped or failed set-up.
  void TearDown() override { WebRequest::DefaultSettings() = {}; }

  // Sends and runs frames until it is done (bounded); false when it never ended.
  bool SendAndFinish(const std::shared_ptr<WebRequest>& request) {
    request->SendWebRequest();
    return RunFramesUntil(host, [&] { return request->isDone(); });
  }

  // Makes a genuine PNG with the platform's own renderer, by way of a file in the data folder.
  // Each call overwrites the same file, so the bytes are returned and not the path.
  std::string RedPng(int width, int height) {
    Platform::SoftwareRenderer renderer(width, height);
    renderer.Clear(Platform::Color::Hex(0xff0000));
    renderer.Present();
    const std::string path = dataFolder.File("red.png");
    EXPECT_TRUE(renderer.SavePng(path));
    return ReadFile(path);
  }

  // Must stay declared before the server: members are initialised in this order, and the server is
  // built from an identity held here.
  TestCertificates certificates;
  LocalHttpsServer server{certificates.trusted()};
  WebRequestSystem* system = nullptr;
};

TEST_F(WebRequestTest, ABodyArrivesAsTextAndBytesWithItsStatus) {
  server.Serve("/hello.txt", "hello, fruit");
  const auto request = WebRequest::Get(server.Url("/hello.txt"));
  const auto operation = request->SendWebRequest();
  // The second send must return the first operation, and the request count at the end shows that
  // the server was asked only once.
  EXPECT_EQ(request->SendWebRequest(), operation) << "sending again is the same transfer";
  EXPECT_FALSE(request->isDone()) << "a transfer ends on a later frame";
  ASSERT_TRUE(RunFramesUntil(host, [&] { return request->isDone(); }));

  EXPECT_EQ(request->result(), Result::Success) << request->error();
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello, fruit");
  EXPECT_EQ(AsString(request->data()), "hello, fruit");
  EXPECT_EQ(request->downloadedBytes(), 12);
  EXPECT_EQ(request->downloadProgress(), 1.0f);
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(system->ActiveCount(), 0u);
  EXPECT_EQ(server.Requests("/hello.txt"), 1);
}

TEST_F(WebRequestTest, ARoutineWaitingForTheRequestResumesOnceItIsDone) {
  server.Serve("/hello.txt", "hello");
  struct Waiter : Platform::Component {
    // The request is taken by value, so the coroutine's frame holds its own reference across the
    // wait. The output is a raw pointer to a local of the test, which has to outlive the routine.
    Platform::Routine Fetch(std::shared_ptr<WebRequest> request, std::string* got) {
      co_await Platform::WaitFor(request->SendWebRequest());
      *got = request->text();
    }
  };
  std::string got;
  auto* waiter = Platform::GameObject::Create("waiter")->AddComponent<Waiter>();
  const auto request = WebRequest::Get(server.Url("/hello.txt"));
  waiter->StartCoroutine(waiter->Fetch(request, &got));
  // Waits for the text and not for the request's done flag, because what is being tested is that
  // the routine itself resumes.
  ASSERT_TRUE(RunFramesUntil(host, [&] { return !got.empty(); }));
  EXPECT_EQ(got, "hello");
}

TEST_F(WebRequestTest, ATextureIsDecodedFromAnImage) {
  server.Serve("/icons/red.png", RedPng(3, 2));
  const auto request = WebRequest::GetTexture(server.Url("/icons/red.png?v=2"));
  ASSERT_TRUE(SendAndFinish(request));
  ASSERT_EQ(request->result(), Result::Success) << request->error();
  const auto& texture = request->texture();
  ASSERT_TRUE(texture);
  // The name is the last part of the path without its extension or the query, so
  // "/icons/red.png?v=2" gives "red".
  EXPECT_EQ(texture->name(), "red");
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  // Column 2, row 1 is the far corner of a 3 x 2 image, so a picture decoded only in part would
  // show here.
  EXPECT_EQ(Platform::Color::Byte(texture->GetPixel(2, 1).r), 255);
  EXPECT_EQ(Platform::Color::Byte(texture->GetPixel(2, 1).g), 0);
}

TEST_F(WebRequestTest, AClipIsReadInTheEncodingItsBytesShow) {
  struct Case {
    const char* path;
    std::vector<unsigned char> bytes;
    Platform::AudioClip::Encoding encoding;
    double seconds;
  };
  const std::vector<Case> cases = {
      {"/music/tone.wav", audiotest::WavOfSeconds(0.5), Platform::AudioClip::Encoding::Wav, 0.5},
      // Named as a WAV, but the bytes are Ogg Vorbis: the bytes decide.
      {"/music/song.wav", audiotest::MakeOggVorbis(22050, 2, 44100), Platform::AudioClip::Encoding::OggVorbis, 2.0},
  };
  // Each clip is served and fetched in turn, and its length is checked too, which shows that the
  // data was parsed and not just recognised.
  for (const Case& c : cases) {
    server.Serve(c.path, AsString(c.bytes));
    const auto request = WebRequest::GetAudioClip(server.Url(c.path));
    ASSERT_TRUE(SendAndFinish(request)) << c.path;
    ASSERT_EQ(request->result(), Result::Success) << c.path << ": " << request->error();
    const auto& clip = request->audioClip();
    ASSERT_TRUE(clip) << c.path;
    EXPECT_EQ(clip->encoding(), c.encoding) << c.path;
    EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 1e-6) << c.path;
  }
}

TEST_F(WebRequestTest, ABundleOpensFromItsBytesAndLeavesNoFileBehind) {
  BundleBuilder bundles;
  bundles.File("extras", "greeting.txt", "hi from the web");
  bundles.Pack();
  server.Serve("/bundles/extras", ReadFile(bundles.BundlePath("extras")));

  const auto request = WebRequest::GetAssetBundle(server.Url("/bundles/extras"));
  ASSERT_TRUE(SendAndFinish(request));
  ASSERT_EQ(request->result(), Result::Success) << request->error();
  const auto& bundle = request->assetBundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "extras");
  const auto greeting = bundle->LoadAsset<Platform::TextAsset>("greeting");
  ASSERT_TRUE(greeting);
  EXPECT_EQ(greeting->text(), "hi from the web");

  const std::filesystem::path stored = std::filesystem::path(dataFolder.path()) / "WebBundles";
  // Checked first because is_empty throws for a folder that does not exist, and because an empty
  // folder proves something only if the download was stored there. The bundle is still open at
  // this point, so it works without its file.
  ASSERT_TRUE(std::filesystem::is_directory(stored));
  EXPECT_TRUE(std::filesystem::is_empty(stored)) << "the downloaded file is removed once open";
}

TEST_F(WebRequestTest, AnErrorStatusIsAFailureWithItsCode) {
  LocalHttpsServer::Response forbidden;
  forbidden.status = 403;
  forbidden.body = "no";
  server.Serve("/forbidden", forbidden);
  LocalHttpsServer::Response broken;
  broken.status = 500;
  broken.body = "oops";
  server.Serve("/broken", broken);

  // "/missing.txt" was never registered, so the server answers 404 by itself. The other two carry
  // bodies, "no" and "oops", which must not turn up as data.
  for (const auto& [path, status] :
       std::vector<std::pair<std::string, long>>{{"/missing.txt", 404}, {"/forbidden", 403}, {"/broken", 500}}) {
    const auto request = WebRequest::Get(server.Url(path));
    ASSERT_TRUE(SendAndFinish(request)) << path;
    EXPECT_EQ(request->result(), Result::ProtocolError) << path;
    EXPECT_EQ(request->responseCode(), status) << path;
    EXPECT_EQ(request->error(), "HTTP status " + std::to_string(status));
    EXPECT_TRUE(request->data().empty()) << path << ": an error page is not content";
  }
  // And a texture of a missing image gets no texture.
  const auto texture = WebRequest::GetTexture(server.Url("/missing.png"));
  ASSERT_TRUE(SendAndFinish(texture));
  EXPECT_EQ(texture->result(), Result::ProtocolError);
  EXPECT_EQ(texture->texture(), nullptr);
}

TEST_F(WebRequestTest, ContentThatIsNotWhatWasAskedForFails) {
  struct Case {
    const char* what;
    // A pointer to the factory function lets one loop cover textures, clips and bundles.
    std::shared_ptr<WebRequest> (*make)(std::string);
    std::string body;
    // Words the error must hold.
    std::string error;
  };
  // The oversized images consist of a header alone, so they must be refused by the size it states,
  // before any pixels are decoded. 4097 x 4096 is a single column over, and 100000 x 10000 is a
  // billion pixels. The 4 x 4 one has an acceptable size and fails only in decoding.
  const std::vector<Case> cases = {
      {"a texture of a text", &WebRequest::GetTexture, "not an image", "not a PNG or JPEG"},
      {"a texture of a damaged PNG", &WebRequest::GetTexture, PngHeader(4, 4) + "garbage", "cannot be decoded"},
      {"a texture wider than the cap", &WebRequest::GetTexture, PngHeader(4097, 4096), "4097 x 4096 pixels, over"},
      {"a texture of a billion pixels", &WebRequest::GetTexture, PngHeader(100000, 10000), "over the limit"},
      {"a texture of no pixels", &WebRequest::GetTexture, PngHeader(0, 10), "0 x 10 pixels"},
      {"a clip of a text", &WebRequest::GetAudioClip, "RIFF?not a sound", "not a WAV or Ogg Vorbis"},
      {"a bundle of a text", &WebRequest::GetAssetBundle, std::string(4096, 'x'), "not a bundle"},
  };
  for (const Case& c : cases) {
    server.Serve("/content", c.body);
    const auto request = c.make(server.Url("/content"));
    ASSERT_TRUE(SendAndFinish(request)) << c.what;
    EXPECT_EQ(request->result(), Result::DataProcessingError) << c.what;
    EXPECT_NE(request->error().find(c.error), std::string::npos) << c.what << ": " << request->error();
    // The transfer itself went well, so the status stays 200 and only the result tells that the
    // content was unusable.
    EXPECT_EQ(request->responseCode(), 200) << c.what;
    EXPECT_EQ(request->texture(), nullptr) << c.what;
    EXPECT_EQ(request->audioClip(), nullptr) << c.what;
    EXPECT_EQ(request->assetBundle(), nullptr) << c.what;
  }
}

// Covers both ways of noticing a body that is too large. An announced length is refused before any
// of the body is taken in, while an unannounced one has to be counted as it arrives and stopped at
// the cap. A body of exactly the cap passes, so the limit is inclusive.
TEST_F(WebRequestTest, ABodyOverTheCapIsRefused) {
  constexpr int64_t kCap = 64 * 1024;
  const std::string big(256 * 1024, 'b');
  LocalHttpsServer::Response announced;
  announced.body = big;
  server.Serve("/announced", announced);
  LocalHttpsServer::Response unannounced;
  unannounced.body = big;
  unannounced.announceLength = false;
  server.Serve("/unannounced", unannounced);
  LocalHttpsServer::Response exact;
  exact.body = std::string(kCap, 'e');
  server.Serve("/exact", exact);

  struct Case {
    const char* path;
    Result result;
    // The most body bytes that may have been taken in.
    int64_t maxReceived;
  };
  for (const Case& c :
       {Case{"/announced", Result::DataProcessingError, 0}, Case{"/unannounced", Result::DataProcessingError, kCap},
        Case{"/exact", Result::Success, kCap}}) {
    const auto request = WebRequest::Get(server.Url(c.path));
    request->settings.maxBodyBytes = kCap;
    ASSERT_TRUE(SendAndFinish(request)) << c.path;
    EXPECT_EQ(request->result(), c.result) << c.path << ": " << request->error();
    EXPECT_LE(request->downloadedBytes(), c.maxReceived) << c.path;
    if (c.result != Result::Success) {
      // 64 * 1024 = 65536, so the message states the limit set on this request.
      EXPECT_EQ(request->error(), "the response is larger than the limit of 65536 bytes") << c.path;
    }
  }
}

TEST_F(WebRequestTest, AServerThatIsNotTrustedIsRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    TestCertificates::Identity identity;
  };
  for (const Case& c : {Case{"a certificate from an unknown authority", certificates.untrusted()},
                        Case{"a certificate for another host", certificates.otherName()}}) {
    // Each case needs a server of its own, since the identity is fixed when the server is
    // constructed. The fixture's server presents the trusted one.
    LocalHttpsServer impostor(c.identity);
    ASSERT_TRUE(impostor.Start()) << c.what;
    impostor.Serve("/secret", "should never arrive");
    const auto request = WebRequest::Get(impostor.Url("/secret"));
    ASSERT_TRUE(SendAndFinish(request)) << c.what;
    EXPECT_EQ(request->result(), Result::ConnectionError) << c.what;
    // libcurl's words for a failed certificate check.
    EXPECT_NE(request->error().find("SSL"), std::string::npos) << c.what << ": " << request->error();
    EXPECT_TRUE(request->data().empty()) << c.what;
    // The connection fails before any HTTP exchange, so there is no status to report.
    EXPECT_EQ(request->responseCode(), 0) << c.what;
    // Stopped before counting, so the count is final when it is read.
    impostor.Stop();
    EXPECT_EQ(impostor.Requests("/secret"), 0) << c.what << ": no request goes out over an untrusted connection";
  }
}

// The build setting caFile: the system's authorities, and one more.
TEST_F(WebRequestTest, AnExtraAuthorityIsTrustedBesidesTheSystemsOnes) {
  server.Serve("/own", "from a server of our own");
  struct Case {
    const char* what;
    std::string extraCaFile;
    Result result;
  };
  for (const Case& c : {Case{"the system's authorities alone do not know it", "", Result::ConnectionError},
                        Case{"an extra file that cannot be read trusts nothing more", dataFolder.File("none.pem"),
                             Result::ConnectionError},
                        Case{"the extra authority is trusted", certificates.caFile(), Result::Success}}) {
    SCOPED_TRACE(c.what);
    const auto request = WebRequest::Get(server.Url("/own"));
    // Cleared on this request only, to drop the authority that the fixture made requests trust.
    // What remains is the system's authorities and the extra file of the case.
    request->settings.caBundlePath.clear();
    request->settings.extraCaFile = c.extraCaFile;
    ASSERT_TRUE(SendAndFinish(request));
    EXPECT_EQ(request->result(), c.result) << request->error();
  }
  // Three requests were made but only the last was trusted, so the server saw one. The refused
  // ones ended before their request was sent.
  EXPECT_EQ(server.Requests("/own"), 1);
}

TEST_F(WebRequestTest, ATransferThatTakesTooLongTimesOut) {
  LocalHttpsServer::Response silent;
  silent.neverAnswer = true;
  server.Serve("/silent", silent);
  // Takes connections and never answers, not even the TLS handshake.
  int mutePort = 0;
  // Returns the listening socket and writes the port chosen for it into the argument. The system
  // accepts connections for a listening socket, so a client connects and then waits in the
  // handshake.
  const int mute = LocalHttpsServer::ListenOnLoopback(mutePort);
  ASSERT_GE(mute, 0);

  // The first address gets through the handshake and waits for a response, the second never gets
  // that far. Both must end by the same limit.
  for (const std::string& url : {server.Url("/silent"), "https://127.0.0.1:" + std::to_string(mutePort) + "/x"}) {
    const auto request = WebRequest::Get(url);
    request->settings.timeoutSeconds = 0.2;
    ASSERT_TRUE(SendAndFinish(request)) << url;
    EXPECT_EQ(request->result(), Result::ConnectionError) << url;
    // One wording whatever stage the limit hit (libcurl's own says "SSL connection timeout" in the handshake).
    EXPECT_EQ(request->error().rfind("timed out (", 0), 0u) << url << ": " << request->error();
  }
  close(mute);
}

TEST_F(WebRequestTest, RedirectsAreFollowedWithinTheirLimitAndOnlyToTheWeb) {
  server.Serve("/target.txt", "arrived");
  auto redirect = [&](const std::string& from, const std::string& to) {
    LocalHttpsServer::Response response;
    response.status = 302;
    response.headers = {"Location: " + to};
    server.Serve(from, response);
  };
  redirect("/one", "/two");
  redirect("/two", "/target.txt");
  redirect("/loop", "/loop");
  redirect("/local", "file:///etc/hostname");

  struct Case {
    const char* path;
    int maxRedirects;
    Result result;
  };
  // "/one" reaches its target through two redirects, so a limit of 5 allows it and a limit of 1
  // stops it at the second. "/local" is well within the limit and fails for leading to a file
  // address.
  for (const Case& c : {Case{"/one", 5, Result::Success}, Case{"/one", 1, Result::ConnectionError},
                        Case{"/loop", 5, Result::ConnectionError}, Case{"/local", 5, Result::ConnectionError}}) {
    const auto request = WebRequest::Get(server.Url(c.path));
    request->settings.maxRedirects = c.maxRedirects;
    ASSERT_TRUE(SendAndFinish(request)) << c.path;
    EXPECT_EQ(request->result(), c.result) << c.path << " within " << c.maxRedirects << ": " << request->error();
    EXPECT_EQ(request->text(), c.result == Result::Success ? "arrived" : "") << c.path;
  }
  // Only one case asks for this path, so the count comes from a single request: 1 + 5 = 6.
  EXPECT_EQ(server.Requests("/loop"), 6) << "the first request and five redirects";
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreSpoken) {
  for (const char* url :
       {"file:///etc/hostname", "ftp://127.0.0.1:1/x", "gopher://127.0.0.1:1/", "dict://127.0.0.1:1/d"}) {
    const auto request = WebRequest::Get(url);
    ASSERT_TRUE(SendAndFinish(request)) << url;
    EXPECT_EQ(request->result(), Result::ConnectionError) << url;
    // Empty data matters most for the file address, since it shows that the local file's content
    // was not handed over.
    EXPECT_TRUE(request->data().empty()) << url;
  }
}

TEST_F(WebRequestTest, ProgressFollowsTheBodyAndNeverGoesDown) {
  struct Case {
    const char* path;
    bool announceLength;
    // Progress while the first 400 of 1000 bytes are in.
    float held;
  };
  // With the length known, 400 of 1000 bytes is 0.4. With no length there is nothing to divide by,
  // so progress stays at 0 and goes to 1 at the end.
  for (const Case& c : {Case{"/announced", true, 0.4f}, Case{"/unannounced", false, 0.0f}}) {
    // A new server for each case, so that releasing one held response leaves the next case's hold
    // in place.
    LocalHttpsServer slow{certificates.trusted()};
    ASSERT_TRUE(slow.Start());
    LocalHttpsServer::Response response;
    response.body = std::string(1000, 'p');
    response.announceLength = c.announceLength;
    response.holdAfter = 400;
    slow.Serve(c.path, response);

    const auto request = WebRequest::Get(slow.Url(c.path));
    request->SendWebRequest();
    std::vector<float> seen;
    // Records the progress at every check and reports whether the request is done, so it can serve
    // directly as a stopping condition. The first wait below calls it only to record.
    auto watch = [&] {
      seen.push_back(request->downloadProgress());
      return request->isDone();
    };
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    ASSERT_TRUE(RunFramesUntil(host, [&] {
      watch();
      // The server holds the rest back after 400 bytes, so this state lasts until the release and
      // the checks after it do not race with the transfer.
      return request->downloadedBytes() == 400;
    })) << c.path;
    EXPECT_FLOAT_EQ(request->downloadProgress(), c.held) << c.path;
    EXPECT_FALSE(request->isDone()) << c.path;
    slow.Release();
    ASSERT_TRUE(RunFramesUntil(host, watch)) << c.path;
    EXPECT_EQ(request->result(), Result::Success) << c.path << ": " << request->error();
    // The last sample was taken in the same call that found the request done, so progress must
    // already be 1 by then.
    EXPECT_EQ(seen.back(), 1.0f) << c.path;
    for (size_t i = 1; i < seen.size(); ++i) {
      EXPECT_GE(seen[i], seen[i - 1]) << c.path << " at " << i;
      EXPECT_LE(seen[i], 1.0f) << c.path;
    }
  }
}

TEST_F(WebRequestTest, AbortAndLettingGoEndTheTransferAtOnce) {
  LocalHttpsServer::Response held;
  held.body = std::string(1000, 'h');
  held.holdAfter = 10;
  server.Serve("/held", held);

  const auto aborted = WebRequest::Get(server.Url("/held"));
  const auto operation = aborted->SendWebRequest();
  auto dropped = WebRequest::Get(server.Url("/held"));
  dropped->SendWebRequest();
  // Both transfers must have received something first, so that the abort and the drop hit running
  // transfers and not ones still connecting.
  ASSERT_TRUE(RunFramesUntil(host, [&] { return aborted->downloadedBytes() > 0 && dropped->downloadedBytes() > 0; }));
  EXPECT_EQ(system->ActiveCount(), 2u);

  aborted->Abort();
  EXPECT_TRUE(aborted->isDone());
  EXPECT_TRUE(operation->isDone) << "whoever waits for it goes on";
  EXPECT_EQ(aborted->result(), Result::Aborted);
  // Drops the test's only reference. The active count falls to 0 with no frame in between, so the
  // system must not keep a sent request alive by itself.
  dropped.reset();
  EXPECT_EQ(system->ActiveCount(), 0u);

  // Lets the server send the remaining bytes. The frames after it give late data a chance to
  // arrive, and it must not change the result.
  server.Release();
  Frames(3);
  EXPECT_EQ(aborted->result(), Result::Aborted) << "an aborted request stays aborted";
  aborted->Dispose();
  EXPECT_TRUE(aborted->data().empty());
}

TEST_F(WebRequestTest, ARequestAbortedBeforeItIsSentNeverGoesOut) {
  server.Serve("/never", "x");
  const auto request = WebRequest::Get(server.Url("/never"));
  request->Abort();
  // Sending after an abort still returns an operation, already done, so a routine waiting on it
  // would not hang.
  const auto operation = request->SendWebRequest();
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(request->result(), Result::Aborted);
  Frames(2);
  EXPECT_EQ(system->ActiveCount(), 0u);
}

// Built without the fixture, so no engine exists. The send must then finish the request at once,
// because no frame would ever come to do it.
TEST(WebRequestWithoutEngine, ARequestFailsAtOnceWhenNoEngineRunsIt) {
  LogRecorder log;
  const auto request = WebRequest::Get("https://127.0.0.1:1/x");
  EXPECT_TRUE(request->SendWebRequest()->isDone);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_EQ(request->error(), "no engine runs web requests");
}

TEST(WebRequestWithoutEngine, ARequestOutlivingItsEngineEndsAborted) {
  LogRecorder log;
  int port = 0;
  // A listener that never answers keeps the request pending without an error, so it is still
  // unfinished when the engine goes away.
  const int mute = LocalHttpsServer::ListenOnLoopback(port);
  ASSERT_GE(mute, 0);
  std::shared_ptr<WebRequest> request;
  {
    Platform::Engine engine;
    Platform::HeadlessHost host(engine);
    request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/x");
    request->SendWebRequest();
    EXPECT_NE(WebRequestSystem::Current(), nullptr) << "the first request installs the system";
    host.RunFrames(2);
    EXPECT_FALSE(request->isDone()) << request->error();
  }
  EXPECT_EQ(WebRequestSystem::Current(), nullptr);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), Result::Aborted);
  // Released with the system already gone, so the request's destructor must not depend on it. The
  // socket is closed last, so closing it cannot be what ended the transfer.
  request.reset();
  close(mute);
}

}  // namespace
