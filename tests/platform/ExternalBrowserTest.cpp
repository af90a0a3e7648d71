// Web addresses handed to the desktop's browser: which ones, and how.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Core/ExternalBrowser.h"
#include "TestSupport.h"

namespace {

using Platform::ExternalBrowser;

TEST(ExternalBrowser, OnlyHttpsAddressesWithAHostAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  for (const Case& c :
       {Case{"https://play.example/store/apps/details?id=a.b", true}, Case{"HTTPS://Store.Example/x", true},
        Case{"https://127.0.0.1:8443/", true}, Case{"", false}, Case{"http://store.example/", false},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"--help", false},
        Case{"-https://x", false}, Case{"https://", false}, Case{"https:///path", false}, Case{"https://a.b/ c", false},
        Case{"https://a.b/\nc", false}, Case{" https://a.b/", false}, Case{"market://details?id=a.b", false}}) {
    EXPECT_EQ(ExternalBrowser::IsOpenable(c.url), c.openable) << c.url;
  }
}

// A small shell script takes the browser's place, so each test can read back from a file what the
// started program was given.
class ExternalBrowserLaunch : public EngineTest {
 protected:
  void SetUp() override {
    // Writes the number of its arguments, then each on a line of its own.
    recorder = dataFolder.File("recorder.sh");
    output = dataFolder.File("args.txt");
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before anything runs it.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << output << "'\n";
    chmod(recorder.c_str(), 0755);
    ExternalBrowser::SetProgram(recorder);
  }
  // The program is set on the class and not on an object, so without this the recorder would stay
  // set for later tests.
  void TearDown() override { ExternalBrowser::SetProgram(""); }
  // The program runs as its own process, so its end is awaited before the file is read. If it
  // never ran there is no file, and the result is an empty string.
  std::string Recorded() {
    ExternalBrowser::WaitForStarted();
    std::ifstream in(output);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string recorder;
  std::string output;
};

TEST_F(ExternalBrowserLaunch, TheAddressIsTheProgramsOneArgumentAndNoShellReadsIt) {
  const std::string marker = dataFolder.File("touched");
  // A shell reading this would run touch and create the marker file. ${IFS} stands in for the
  // space that the address check refuses.
  const std::string url = "https://store.example/details?id=a.b&x=$(touch${IFS}" + marker + ")`id`;|*";
  EXPECT_TRUE(ExternalBrowser::Open(url));
  // The leading 1 is the argument count, so an address split at '&' or ';' would show up here.
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ExternalBrowserLaunch, TheBrowserInheritsNoOpenFileOfTheGame) {
  // A descriptor left open across exec, as a library might leave one.
  const int inherited = open(dataFolder.File("store.db").c_str(), O_CREAT | O_RDWR, 0600);
  // Descriptors 0 to 2 are the standard streams, which a child is expected to keep, so the probe
  // needs a higher one.
  ASSERT_GE(inherited, 3);
  // Rewriting the script keeps the executable mode given in SetUp. $$ is the script's own process
  // id, so it looks at its own open descriptors.
  std::ofstream(recorder) << "#!/bin/sh\nif [ -e /proc/$$/fd/" << inherited
                          << " ]; then echo open; else echo closed; fi > '" << output << "'\n";
  EXPECT_TRUE(ExternalBrowser::Open("https://store.example/"));
  EXPECT_EQ(Recorded(), "closed\n");
  close(inherited);
}

TEST_F(ExternalBrowserLaunch, ARefusedAddressStartsNothingAndSaysSo) {
  for (const std::string url : {"", "--help", "file:///etc/passwd", "javascript:alert(1)"}) {
    EXPECT_FALSE(ExternalBrowser::Open(url)) << url;
  }
  EXPECT_EQ(Recorded(), "") << "the program never ran";
  EXPECT_TRUE(log.Contains("Not opening '--help' in the browser: only https addresses are opened"));
  EXPECT_TRUE(log.Contains("Not opening '' in the browser: only https addresses are opened"));
  // One error for each of the four refused addresses.
  EXPECT_EQ(log.errors().size(), 4u);
}

TEST_F(ExternalBrowserLaunch, NoBrowserProgramIsAnErrorNotACrash) {
  ExternalBrowser::SetProgram(dataFolder.File("no-such-program"));
  EXPECT_FALSE(ExternalBrowser::Open("https://store.example/"));
  // An ASSERT, because the next line reads the first entry.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("could not be started"), std::string::npos) << log.errors()[0];
}

}  // namespace
