#pragma once
// The errors that end the program with a report, and the request for its normal end.

#include <cstdint>
#include <exception>
#include <string_view>

#include "common/where.hpp"

namespace tivora {

// The error numbers this system can raise.
namespace error {
inline constexpr std::uint8_t illegal_function_call = 5;
inline constexpr std::uint8_t overflow = 6;
inline constexpr std::uint8_t division_by_zero = 11;
inline constexpr std::uint8_t type_mismatch = 13;
inline constexpr std::uint8_t device_timeout = 24;
inline constexpr std::uint8_t device_fault = 25;
inline constexpr std::uint8_t out_of_paper = 27;
inline constexpr std::uint8_t device_io_error = 57;
inline constexpr std::uint8_t input_past_end = 62;
inline constexpr std::uint8_t device_unavailable = 68;
}  // namespace error

// The message of an error number, byte for byte; empty for a number this system never raises.
std::string_view run_error_message(std::uint8_t number);

// The place in the program that raised an error, printed as "SSSS:OOOO". The segment is a hash of
// the source file's path below the source tree and the offset is the line, so the same place gives
// the same address in every build and in every checkout.
struct CodeAddress {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  friend constexpr bool operator==(const CodeAddress&, const CodeAddress&) = default;
};
CodeAddress code_address_of(const Where& where);
CodeAddress code_address_at(std::string_view file, unsigned line);

// A raised run-time error. Operations that can raise one take the caller's place as a defaulted
// argument, so the address names the call in the program's own logic, not the library's inside.
class RunError : public std::exception {
 public:
  explicit RunError(std::uint8_t number, Where where = Where::current())
      : number_(number), address_(code_address_of(where)) {}

  std::uint8_t number() const { return number_; }
  std::string_view message() const { return run_error_message(number_); }
  CodeAddress address() const { return address_; }
  const char* what() const noexcept override;

 private:
  std::uint8_t number_;
  CodeAddress address_;
};

// The request for the normal end of the program: it abandons what is running and ends with status 0.
struct ProgramEnd {};

// The user's break (Ctrl+C in the line editor, the break key taken by the break check): it abandons
// what is running; the process entry writes the break notice and ends the program.
struct UserBreak {};

}  // namespace tivora
