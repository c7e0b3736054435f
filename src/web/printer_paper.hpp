#pragma once
// The printer of the web page: what printer echo writes appears on a panel beside the screen, as
// it would on paper. Paper never runs out here, so a write never fails.

#include <string>
#include <string_view>

#include "console/byte_stream.hpp"
#include "web/page.hpp"

namespace tivora {

// The text a printer would put on paper for these bytes, in UTF-8: line feeds end lines, tabs
// stay, carriage returns and the other control codes print nothing, and every other code is its
// code page 437 glyph.
std::string printed_text(std::string_view bytes);

class PrinterPaper final : public ByteSink {
 public:
  explicit PrinterPaper(Page& page) : page_(page) {}
  void write(std::string_view bytes) override;

 private:
  Page& page_;
};

}  // namespace tivora
