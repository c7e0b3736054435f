#include "web/printer_paper.hpp"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(PrinterPaper, PrintsLinesAndGlyphsAndNoControlCodes) {
  EXPECT_EQ(printed_text("The Square of 12 = 144 \r\n"), "The Square of 12 = 144 \n");
  EXPECT_EQ(printed_text("\x82t\xE9\t1\x07\x0C"),
            "\xC3\xA9t\xCE\x98\t1");  // é, Θ; bell and form feed print nothing
  EXPECT_EQ(printed_text("\r"), "");
}

}  // namespace
}  // namespace tivora
