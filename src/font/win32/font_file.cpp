#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "font/font_file.hpp"

namespace tivora {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// Windows has no FIFO a path could name that blocks its open; a folder fails to open.
std::variant<std::vector<std::uint8_t>, FontError> read_font_file(const std::string& path,
                                                                  std::size_t largest) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return FontError{path + ": " + std::strerror(errno)};
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16384];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    if (n == 0) break;
    if (bytes.size() + n > largest) return FontError{path + ": too large for a console font"};
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (std::ferror(file.get())) return FontError{path + ": cannot be read"};
  return bytes;
}

}  // namespace tivora
