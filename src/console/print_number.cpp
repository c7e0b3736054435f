#include "console/console.hpp"
#include "numbers/format_number.hpp"

namespace tivora {

// A number item: the number's text and one trailing blank, under the fit rule like any text.
void Console::print_number(double value, bool end_line, Where where) {
  print_text(number_item(value).view(), end_line, where);
}

}  // namespace tivora
