// The runner's script parser: any text is read and checked, and either loads or says which line
// is wrong.
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::istringstream in{std::string(fuzz::Text(data, size))};
  ScriptRunner runner;
  std::string error;
  const bool loaded = runner.Load(in, error);
  if (loaded != error.empty()) abort();
  if (!loaded && error.rfind("line ", 0) != 0) abort();
  return 0;
}
