#pragma once
#include <string>
#include <vector>

namespace Tools {

// Writes an SQLite archive: table "sqlar" (name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT,
// data BLOB), one row per file. Data is zlib-compressed when that makes it a tenth smaller or
// more (sz keeps the original length, as the format has it); mtime is 0 and rows go in sorted order, so the
// same files give the same bytes.
class SqlarWriter {
 public:
  struct File {
    // Name inside the archive, "/"-separated ("FruitAtlas.png").
    std::string name;
    std::vector<unsigned char> bytes;
  };

  // Writes `files` to `path`, replacing any file there. False with `error` set on failure.
  static bool Write(const std::string& path, std::vector<File> files, bool compress, std::string& error);
};

}  // namespace Tools
