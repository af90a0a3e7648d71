#pragma once
#include <string>
#include <string_view>

namespace Platform {

// Opens a web address in the desktop's own browser by starting `xdg-open ADDRESS`: the program
// is started directly (posix_spawnp, never a shell) with the address as its one argument. Only
// https addresses with a host and no blanks or control characters are handed over; anything
// else (a file: or javascript: address, an option look-alike such as "--help") is refused with
// an error in the log. The program inherits no open file of the game but its output. Main
// thread only.
class ExternalBrowser {
 public:
  static bool IsOpenable(std::string_view url);
  // True when the program was started.
  static bool Open(const std::string& url);

  // The program started in place of xdg-open (tests put a recorder there); empty restores it.
  static void SetProgram(std::string program);
  // Waits until every program started so far has ended (tests).
  static void WaitForStarted();
};

}  // namespace Platform
