#include "Platform/Analytics/CrashReporter.h"

#include <cxxabi.h>
#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>
#include <typeinfo>

#include "Platform/Analytics/AnalyticsTypes.h"
#include "Platform/Core/Log.h"

// Everything the signal path reads is plain memory formatted beforehand (the folder, the
// version and seed lines, the breadcrumbs in fixed slots); it writes with write(2) only, and
// takes no lock and no allocation, since the crash may have happened inside malloc or while a
// lock was held.
namespace Platform {
namespace {

// ---- The breadcrumb ring: fixed slots, so the signal path can read it as it stands. ----

struct BreadcrumbRing {
  char text[CrashReporter::kCapacity][CrashReporter::kMaxTextBytes];
  size_t length[CrashReporter::kCapacity];
  // Breadcrumbs ever written; slot of the n-th is n % kCapacity.
  std::atomic<uint64_t> written;
};
BreadcrumbRing ring;
// Writers take it; the signal path does not.
std::mutex ringMutex;

std::atomic<bool> uncaughtExceptionsFatal{false};

// ---- What the signal path writes, formatted at Install. ----

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kPathBytes = 1024;
constexpr size_t kFrames = 64;
// Room for a stack overflow's handler to run on.
constexpr size_t kAltStackBytes = 64 * 1024;
// The signal handler's own stack: static, so it lives as long as the handler may run and no leak
// checker counts it.
alignas(16) char altStackMemory[kAltStackBytes];

struct InstalledState {
  // "<data folder>/crashes"
  char folder[kPathBytes];
  size_t folderLength;
  // "version: ...\nseed: ...\napp: ...\n"
  char details[2048];
  size_t detailsLength;
  // The uncaught exception's description, set by the terminate handler before it writes.
  char exception[1024];
  size_t exceptionLength;
  void* frames[kFrames];
};
InstalledState state;
std::atomic<bool> isInstalled{false};
// The thread writing a report (0: none): a second fatal signal on it means the handler itself
// crashed; on another thread it waits for the first to end the process.
std::atomic<long> reportingThread{0};
// A report of this death is written (the terminate handler's, before its abort).
std::atomic<bool> reportWritten{false};
std::terminate_handler previousTerminate = nullptr;

// Appends to a fixed buffer; never past its end.
struct Buffer {
  char* data;
  size_t capacity;
  size_t length = 0;
  void Add(const char* text, size_t size) {
    const size_t room = capacity - length;
    const size_t taken = size < room ? size : room;
    std::memcpy(data + length, text, taken);
    length += taken;
  }
  void Add(const char* text) { Add(text, std::strlen(text)); }
  // A number in decimal, at least `width` digits.
  void Number(uint64_t value, int width = 1) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < 24);
    while (count < width && count < 24) digits[count++] = '0';
    while (count > 0) Add(&digits[--count], 1);
  }
};

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t done = write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;
    data += done;
    size -= static_cast<size_t>(done);
  }
}
void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

struct UtcTime {
  uint64_t year, month, day, hour, minute, second;
};

// The civil date of a count of days since 1970-01-01 (H. Hinnant's days-to-civil), since
// gmtime may take a lock.
UtcTime ToUtc(time_t seconds) {
  const int64_t days = seconds / 86400;
  const int64_t rest = seconds % 86400;
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<uint64_t>(year),        static_cast<uint64_t>(month),          static_cast<uint64_t>(day),
          static_cast<uint64_t>(rest / 3600), static_cast<uint64_t>(rest / 60 % 60), static_cast<uint64_t>(rest % 60)};
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "signal SIGSEGV (invalid memory access)";
    case SIGABRT:
      return "signal SIGABRT (abort)";
    case SIGFPE:
      return "signal SIGFPE (arithmetic error)";
    case SIGILL:
      return "signal SIGILL (illegal instruction)";
    case SIGBUS:
      return "signal SIGBUS (bus error)";
    default:
      return "signal";
  }
}

// Opens a new report file named after the time; a second crash in the same second gets a
// suffix. -1 when none can be made.
int OpenReport(const UtcTime& now, char* path, size_t capacity) {
  for (int attempt = 1; attempt <= 9; ++attempt) {
    Buffer name{path, capacity - 1};
    name.Add(state.folder, state.folderLength);
    name.Add("/crash-");
    name.Number(now.year, 4);
    name.Number(now.month, 2);
    name.Number(now.day, 2);
    name.Add("T");
    name.Number(now.hour, 2);
    name.Number(now.minute, 2);
    name.Number(now.second, 2);
    name.Add("Z");
    if (attempt > 1) {
      name.Add("-");
      name.Number(static_cast<uint64_t>(attempt));
    }
    name.Add(".txt");
    path[name.length] = '\0';
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The report itself. Async-signal-safe: write(2), clock_gettime, backtrace (preloaded at
// Install) and backtrace_symbols_fd.
void WriteReport(const char* what, size_t whatLength, bool fatal) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const UtcTime utc = ToUtc(now.tv_sec);
  char path[kPathBytes + 64];
  const int fd = OpenReport(utc, path, sizeof path);
  if (fd < 0) return;

  char line[256];
  Buffer head{line, sizeof line};
  head.Add("Fruit Stack crash report\ntime: ");
  head.Number(utc.year, 4);
  head.Add("-");
  head.Number(utc.month, 2);
  head.Add("-");
  head.Number(utc.day, 2);
  head.Add(" ");
  head.Number(utc.hour, 2);
  head.Add(":");
  head.Number(utc.minute, 2);
  head.Add(":");
  head.Number(utc.second, 2);
  head.Add(" UTC\nwhat: ");
  WriteAll(fd, line, head.length);
  WriteAll(fd, what, whatLength);
  WriteText(fd, fatal ? "\nfatal: yes\n" : "\nfatal: no\n");
  WriteAll(fd, state.details, state.detailsLength);

  WriteText(fd, "\nstack trace:\n");
  const int frames = backtrace(state.frames, static_cast<int>(kFrames));
  backtrace_symbols_fd(state.frames, frames, fd);

  WriteText(fd, "\nbreadcrumbs, oldest first:\n");
  const uint64_t written = ring.written.load(std::memory_order_acquire);
  const uint64_t first = written > CrashReporter::kCapacity ? written - CrashReporter::kCapacity : 0;
  for (uint64_t n = first; n < written; ++n) {
    const size_t slot = n % CrashReporter::kCapacity;
    WriteAll(fd, ring.text[slot], std::min(ring.length[slot], CrashReporter::kMaxTextBytes));
    WriteText(fd, "\n");
  }
  close(fd);

  WriteText(STDERR_FILENO, "fruitstack: crashed; report written to ");
  WriteText(STDERR_FILENO, path);
  WriteText(STDERR_FILENO, "\n");
}

long ThisThread() { return static_cast<long>(syscall(SYS_gettid)); }

void RestoreDefaultActions() {
  for (const int signal : kFatalSignals) ::signal(signal, SIG_DFL);
}

// Takes the reporter for this thread. False when another report is under way: on this thread
// that is a crash inside the reporter (the caller dies at once); on another thread the caller
// waits for the first to end the process.
bool TakeReporting() {
  long none = 0;
  const long self = ThisThread();
  if (reportingThread.compare_exchange_strong(none, self)) return true;
  if (none != self)
    for (;;) pause();
  return false;
}

void OnFatalSignal(int signal, siginfo_t*, void*) {
  // SA_RESETHAND has put back the default action for this signal already.
  if (TakeReporting() && !reportWritten.load()) {
    const char* what = SignalName(signal);
    WriteReport(what, std::strlen(what), true);
  }
  RestoreDefaultActions();
  // Blocked while the handler runs; it ends the process with its default action on return.
  raise(signal);
}

std::string Demangled(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && readable ? readable : name;
  std::free(readable);
  return result;
}

// What the uncaught exception was, in words.
std::string DescribeCurrentException() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return "std::terminate without an exception";
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return "uncaught exception " + Demangled(typeid(error).name()) + ": " + error.what();
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return "uncaught exception of type " + (type ? Demangled(type->name()) : std::string("unknown"));
  }
}

[[noreturn]] void OnTerminate() {
  if (TakeReporting()) {
    // Not a signal handler: describing the exception may allocate.
    const std::string what = DescribeCurrentException();
    Buffer text{state.exception, sizeof state.exception};
    text.Add(what.data(), what.size());
    state.exceptionLength = text.length;
    WriteReport(state.exception, state.exceptionLength, uncaughtExceptionsFatal.load());
    reportWritten.store(true);
  }
  // The standard handler names the exception on stderr and aborts; the abort writes no
  // second report.
  if (previousTerminate) previousTerminate();
  std::abort();
}

bool IsReportName(const std::string& name) {
  return name.size() > 10 && name.rfind("crash-", 0) == 0 && name.compare(name.size() - 4, 4, ".txt") == 0;
}

// Reports already told of at a start, one name a line.
constexpr const char* kAnnouncedFile = "announced.txt";

// The signal path writes the stack's names as the linker knows them (mangled); the next start
// makes a new report's names readable.
void DemangleStackTrace(const std::filesystem::path& file) {
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t stack = text.find("\nstack trace:\n");
  const size_t stackEnd = text.find("\nbreadcrumbs, oldest first:\n", stack == std::string::npos ? 0 : stack);
  if (stack == std::string::npos || stackEnd == std::string::npos) return;
  std::string readable = text.substr(0, stack);
  size_t at = stack;
  // "program(_ZN12ScriptRunner3RunEv+0x981) [0x...]"
  for (size_t found; (found = text.find("(_Z", at)) < stackEnd;) {
    const size_t name = found + 1;
    const size_t nameEnd = text.find_first_of("+)", name);
    if (nameEnd == std::string::npos || nameEnd > stackEnd) break;
    readable.append(text, at, name - at);
    readable += Demangled(text.substr(name, nameEnd - name).c_str());
    at = nameEnd;
  }
  readable.append(text, at, std::string::npos);
  if (readable == text) return;
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << readable;
    if (!out) return;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
}

void AnnounceWaitingReports(const std::filesystem::path& folder) {
  std::vector<std::string> reports;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (IsReportName(name)) reports.push_back(name);
  }
  std::sort(reports.begin(), reports.end());
  // The names sort by time: the oldest go first.
  while (reports.size() > CrashReporter::kKeptReports) {
    std::filesystem::remove(folder / reports.front(), error);
    reports.erase(reports.begin());
  }
  std::set<std::string> announced;
  {
    std::ifstream in(folder / kAnnouncedFile);
    for (std::string name; std::getline(in, name);) announced.insert(name);
  }
  std::vector<std::string> fresh;
  for (const std::string& name : reports)
    if (!announced.count(name)) fresh.push_back(name);
  for (const std::string& name : fresh) DemangleStackTrace(folder / name);
  if (!fresh.empty()) {
    const std::string newest = (folder / fresh.back()).string();
    Log::Info(fresh.size() == 1 ? "A crash report is waiting: " + newest
                                : std::to_string(fresh.size()) + " crash reports are waiting; the newest: " + newest);
  }
  // Only the names still there, so the list stays as short as the folder.
  std::ofstream out(folder / kAnnouncedFile, std::ios::trunc);
  for (const std::string& name : reports) out << name << "\n";
}

}  // namespace

void CrashReporter::Log(std::string_view text) {
  {
    std::lock_guard lock(ringMutex);
    const size_t length = Utf8PrefixLength(text, kMaxTextBytes);
    const uint64_t n = ring.written.load(std::memory_order_relaxed);
    const size_t slot = n % kCapacity;
    std::memcpy(ring.text[slot], text.data(), length);
    ring.length[slot] = length;
    ring.written.store(n + 1, std::memory_order_release);
  }
  Platform::Log::Info("[breadcrumb] " + std::string(text));
}

std::vector<std::string> CrashReporter::Breadcrumbs() {
  std::lock_guard lock(ringMutex);
  const uint64_t written = ring.written.load(std::memory_order_relaxed);
  const uint64_t first = written > kCapacity ? written - kCapacity : 0;
  std::vector<std::string> crumbs;
  for (uint64_t n = first; n < written; ++n) crumbs.emplace_back(ring.text[n % kCapacity], ring.length[n % kCapacity]);
  return crumbs;
}

void CrashReporter::Clear() {
  std::lock_guard lock(ringMutex);
  ring.written.store(0);
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool fatal) { uncaughtExceptionsFatal.store(fatal); }

bool CrashReporter::reportUncaughtExceptionsAsFatal() { return uncaughtExceptionsFatal.load(); }

bool CrashReporter::Install(const Settings& settings) {
  if (isInstalled.exchange(true)) return false;
  const std::filesystem::path folder = std::filesystem::path(settings.dataFolder) / "crashes";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string folderText = folder.string();
  if (error || folderText.size() >= kPathBytes) {
    Platform::Log::Error("Crash reports cannot be kept in " + folderText);
    isInstalled.store(false);
    return false;
  }
  std::memcpy(state.folder, folderText.data(), folderText.size());
  state.folderLength = folderText.size();
  Buffer details{state.details, sizeof state.details};
  details.Add("version: ");
  details.Add(settings.version.data(), std::min<size_t>(settings.version.size(), 200));
  details.Add("\nseed: ");
  details.Number(settings.seed);
  details.Add("\napp: ");
  details.Add(settings.appId.data(), std::min<size_t>(settings.appId.size(), 200));
  details.Add("\n");
  state.detailsLength = details.length;

  AnnounceWaitingReports(folder);

  // The first backtrace loads the unwinder (which allocates); do it now, not in the handler.
  backtrace(state.frames, static_cast<int>(kFrames));

  // A stack overflow leaves no stack to run the handler on: give it one of its own.
  stack_t altStack{};
  altStack.ss_sp = altStackMemory;
  altStack.ss_size = kAltStackBytes;
  sigaltstack(&altStack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = &OnFatalSignal;
  sigemptyset(&action.sa_mask);
  // Back to the default on entry: a crash inside the handler ends the process instead of
  // calling it again.
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
  previousTerminate = std::set_terminate(&OnTerminate);
  return true;
}

bool CrashReporter::installed() { return isInstalled.load(); }

std::vector<std::string> CrashReporter::Reports(const std::string& dataFolder) {
  const std::filesystem::path folder = std::filesystem::path(dataFolder) / "crashes";
  std::vector<std::string> reports;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (IsReportName(entry.path().filename().string())) reports.push_back(entry.path().string());
  std::sort(reports.begin(), reports.end());
  return reports;
}

}  // namespace Platform
