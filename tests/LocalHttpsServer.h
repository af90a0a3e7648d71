#pragma once
// The web tests' own network: certificates made with the openssl program in a temporary folder,
// and an HTTPS server on 127.0.0.1 inside the test process (OpenSSL, one thread per connection)
// that answers each path as the test says. Nothing leaves the machine.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/HeadlessHost.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Net/WebRequestSystem.h"
#include "TempDataFolder.h"

extern char** environ;

// A certificate authority the tests trust, one they do not, and server identities signed by them.
class TestCertificates {
 public:
  struct Identity {
    std::string cert;
    std::string key;
  };

  TestCertificates() {
    if (folder_.path().empty()) {
      failure_ = "no temporary folder";
      return;
    }
    if (!Run({"openssl", "version"})) {
      failure_ = "the openssl program is not available";
      return;
    }
    ok_ = MakeAuthority("ca", "FruitStack Test CA") && MakeAuthority("rogue", "Unknown Test CA") &&
          MakeServer("server", "ca", "IP:127.0.0.1,DNS:localhost", 1) &&
          MakeServer("elsewhere", "ca", "DNS:elsewhere.invalid", 2) &&
          MakeServer("impostor", "rogue", "IP:127.0.0.1,DNS:localhost", 3);
    if (!ok_ && failure_.empty()) failure_ = "openssl could not make the test certificates";
  }
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  bool ok() const { return ok_; }
  const std::string& failure() const { return failure_; }

  // The trusted authority's certificate, for WebRequestSettings::caBundlePath.
  std::string caFile() const { return Path("ca.pem"); }
  // 127.0.0.1, signed by the trusted authority.
  Identity trusted() const { return {Path("server.pem"), Path("server.key")}; }
  // Signed by the trusted authority, for another host name.
  Identity otherName() const { return {Path("elsewhere.pem"), Path("elsewhere.key")}; }
  // 127.0.0.1, signed by an authority nobody trusts.
  Identity untrusted() const { return {Path("impostor.pem"), Path("impostor.key")}; }

 private:
  std::string Path(const std::string& name) const { return folder_.File(name); }

  // Runs a program with these arguments (no shell), its output thrown away; true when it exits 0.
  static bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  bool MakeAuthority(const std::string& name, const std::string& commonName) {
    return Run({"openssl",
                "req",
                "-x509",
                "-newkey",
                "ec",
                "-pkeyopt",
                "ec_paramgen_curve:prime256v1",
                "-nodes",
                "-keyout",
                Path(name + ".key"),
                "-out",
                Path(name + ".pem"),
                "-days",
                "2",
                "-subj",
                "/CN=" + commonName,
                "-addext",
                "basicConstraints=critical,CA:TRUE",
                "-addext",
                "keyUsage=critical,keyCertSign,cRLSign"});
  }

  bool MakeServer(const std::string& name, const std::string& authority, const std::string& altNames, int serial) {
    std::ofstream(Path(name + ".ext")) << "basicConstraints=CA:FALSE\n"
                                       << "keyUsage=critical,digitalSignature\n"
                                       << "extendedKeyUsage=serverAuth\n"
                                       << "subjectAltName=" << altNames << "\n";
    return Run({"openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", Path(name + ".key"), "-out", Path(name + ".csr"), "-subj", "/CN=fruitstack test server"}) &&
           Run({"openssl", "x509", "-req", "-in", Path(name + ".csr"), "-CA", Path(authority + ".pem"), "-CAkey",
                Path(authority + ".key"), "-set_serial", std::to_string(serial), "-days", "2", "-out",
                Path(name + ".pem"), "-extfile", Path(name + ".ext")});
  }

  ScratchFolder folder_{"fruitstack-pki"};
  bool ok_ = false;
  std::string failure_;
};

// An HTTPS server on 127.0.0.1 at a port the system picks. Paths it was not told of answer 404.
class LocalHttpsServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    // Whether a Content-Length tells the body's length; without one the body ends with the
    // connection.
    bool announceLength = true;
    // A length to announce other than the body's (-1: the body's).
    int64_t announcedLength = -1;
    // Sends this many bytes of the body, then holds the rest back until Release().
    size_t holdAfter = std::string::npos;
    // Reads the request and never answers.
    bool neverAnswer = false;
    // Further header lines ("Location: /next").
    std::vector<std::string> headers;
  };

  explicit LocalHttpsServer(TestCertificates::Identity identity) : identity_(std::move(identity)) {}
  ~LocalHttpsServer() { Stop(); }
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  // Listening once this returns: no waiting for the server to come up.
  bool Start() {
    // A client that hangs up mid-body must not end the test process.
    signal(SIGPIPE, SIG_IGN);
    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_ || SSL_CTX_use_certificate_chain_file(context_, identity_.cert.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_, identity_.key.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context_) != 1)
      return false;
    listener_ = ListenOnLoopback(port_);
    if (listener_ < 0 || pipe(wake_) != 0) return false;
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
      // Wakes connections blocked in a read or a handshake.
      for (const int fd : open_) shutdown(fd, SHUT_RDWR);
    }
    changed_.notify_all();
    if (acceptor_.joinable()) {
      const char byte = 0;
      const ssize_t woke = write(wake_[1], &byte, 1);
      (void)woke;
      acceptor_.join();
    }
    for (auto& connection : connections_) connection.join();
    connections_.clear();
    if (listener_ >= 0) close(listener_);
    for (const int fd : wake_)
      if (fd >= 0) close(fd);
    if (context_) SSL_CTX_free(context_);
    context_ = nullptr;
    listener_ = -1;
    wake_[0] = wake_[1] = -1;
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

  void Serve(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
    sequences_.erase(path);
  }
  // Answers the requests for `path` with these responses in turn; the last one then stays.
  void ServeInTurn(const std::string& path, std::vector<Response> responses) {
    std::lock_guard lock(mutex_);
    routes_[path] = responses.back();
    responses.pop_back();
    sequences_[path] = std::move(responses);
  }
  void Serve(const std::string& path, std::string body) {
    Response response;
    response.body = std::move(body);
    Serve(path, std::move(response));
  }
  // Lets every held-back body go on.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
  // The bodies of the requests for `path` (POSTs), in the order they came.
  std::vector<std::string> Bodies(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = bodies_.find(path);
    return it == bodies_.end() ? std::vector<std::string>{} : it->second;
  }
  // Requests read so far (after a successful handshake), by path.
  int Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }

  // A socket on 127.0.0.1 that listens; -1 on failure.
  static int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      close(fd);
      return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
  }

 private:
  void AcceptLoop() {
    for (;;) {
      pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      if (stopping_) {
        close(client);
        return;
      }
      open_.insert(client);
      connections_.emplace_back([this, client] { Handle(client); });
    }
  }

  // Waits until the server stops, or (with `untilReleased`) until Release(); true when released.
  bool Hold(bool untilReleased) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || (untilReleased && released_); });
    return !stopping_;
  }

  static bool WriteAll(SSL* ssl, const char* data, size_t size) {
    while (size > 0) {
      const int chunk = static_cast<int>(std::min<size_t>(size, 16384));
      const int written = SSL_write(ssl, data, chunk);
      if (written <= 0) return false;
      data += written;
      size -= static_cast<size_t>(written);
    }
    return true;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200:
        return "OK";
      case 301:
        return "Moved Permanently";
      case 302:
        return "Found";
      case 403:
        return "Forbidden";
      case 404:
        return "Not Found";
      case 500:
        return "Internal Server Error";
      default:
        return "Status";
    }
  }

  void Handle(int client) {
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, client);
    if (SSL_accept(ssl) == 1) Answer(ssl);
    SSL_free(ssl);
    std::lock_guard lock(mutex_);
    open_.erase(client);
    close(client);
  }

  void Answer(SSL* ssl) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      const int got = SSL_read(ssl, buffer, sizeof buffer);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path?query HTTP/1.1"
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? std::string::npos : request.find_first_of(" ?", start + 1);
    if (end == std::string::npos) return;
    const std::string path = request.substr(start + 1, end - start - 1);
    std::string body;
    if (!ReadBody(ssl, request, body)) return;

    Response response;
    {
      std::lock_guard lock(mutex_);
      ++requests_[path];
      bodies_[path].push_back(body);
      auto& turns = sequences_[path];
      const auto it = routes_.find(path);
      if (!turns.empty()) {
        response = turns.front();
        turns.erase(turns.begin());
      } else if (it != routes_.end()) {
        response = it->second;
      } else {
        response.status = 404;
        response.body = "not found";
      }
    }
    if (response.neverAnswer) {
      Hold(false);
      return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                       "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    if (response.announceLength)
      head += "Content-Length: " +
              std::to_string(response.announcedLength >= 0 ? response.announcedLength
                                                           : static_cast<int64_t>(response.body.size())) +
              "\r\n";
    for (const std::string& line : response.headers) head += line + "\r\n";
    head += "\r\n";
    if (!WriteAll(ssl, head.data(), head.size())) return;
    const size_t first = std::min(response.holdAfter, response.body.size());
    if (!WriteAll(ssl, response.body.data(), first)) return;
    if (first < response.body.size()) {
      if (!Hold(true)) return;
      if (!WriteAll(ssl, response.body.data() + first, response.body.size() - first)) return;
    }
    SSL_shutdown(ssl);
  }

  // The body after the head `request` (which may hold its start), as long as its Content-Length.
  static bool ReadBody(SSL* ssl, const std::string& request, std::string& body) {
    const size_t headEnd = request.find("\r\n\r\n") + 4;
    body = request.substr(headEnd);
    size_t length = 0;
    std::string head = request.substr(0, headEnd);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t field = head.find("\r\ncontent-length:");
    if (field != std::string::npos) length = std::stoul(head.substr(field + 17));
    char buffer[4096];
    while (body.size() < length) {
      const int got = SSL_read(ssl, buffer, sizeof buffer);
      if (got <= 0) return false;
      body.append(buffer, static_cast<size_t>(got));
    }
    return true;
  }

  TestCertificates::Identity identity_;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  // Written to wake the accepting thread when the server stops.
  int wake_[2] = {-1, -1};
  std::thread acceptor_;
  std::vector<std::thread> connections_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool released_ = false;
  std::set<int> open_;
  std::map<std::string, Response> routes_;
  std::map<std::string, int> requests_;
  std::map<std::string, std::vector<Response>> sequences_;
  std::map<std::string, std::vector<std::string>> bodies_;
};

// Runs frames until `done()` holds or `maxFrames` have run; between frames it waits a little
// for network activity instead of spinning. True when `done()` held.
template <class Done>
bool RunFramesUntil(Platform::HeadlessHost& host, Done done, int maxFrames = 2000) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    host.RunFrames(1);
    // Returns as soon as a socket stirs; the bound only matters on a loaded machine, where the
    // server's answer can take far longer than a few frames' worth of spinning.
    if (auto* system = Platform::WebRequestSystem::Current()) system->WaitForActivity(50);
  }
  return done();
}

// The web tests talk to 127.0.0.1 only, whatever proxy the environment names.
inline void BypassProxies() { setenv("no_proxy", "*", 1); }

// A network test's set-up once its certificates are made: web requests trust the test authority
// and no proxy, and `server` listens. False when the server does not start. The test puts
// WebRequest::DefaultSettings() back when it ends.
inline bool TrustAndStart(const TestCertificates& certificates, LocalHttpsServer& server) {
  BypassProxies();
  Platform::WebRequest::DefaultSettings().caBundlePath = certificates.caFile();
  return server.Start();
}
