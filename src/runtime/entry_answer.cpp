#include "runtime/entry_answer.hpp"

#include "runtime/entry_writes.hpp"

namespace tivora {

std::string error_line(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += message;
  line += '\n';
  return line;
}

EntryAnswer start_error(std::string_view program, std::string_view message) {
  return EntryAnswer{start_failed, error_line(program, message), true};
}

int give(const EntryAnswer& answer) {
  if (answer.to_standard_error) {
    write_text_to_standard_error(answer.text);
  } else {
    write_text_to_standard_output(answer.text);
  }
  return answer.status;
}

}  // namespace tivora
