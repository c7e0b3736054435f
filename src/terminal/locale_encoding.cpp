/*
 * Chooses UTF-8 or ASCII by briefly switching the process-wide character type locale to the
 * environment's and testing its character set's name.
 */
#include "terminal/locale_encoding.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace tivora {
namespace {

// The name the variables give for the character type category, as setlocale looks them up.
std::string_view locale_name_from_environment() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset: LC_ALL="" and LANG=en_US.UTF-8 alone give en_US.UTF-8.
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

// Case, hyphens and underscores don't matter: "en_US.UTF-8" becomes "enus.utf8".
bool names_utf8(std::string_view name) {
  std::string letters;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    letters += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return letters.find("utf8") != std::string::npos;
}

TextEncoding encoding_from_locale() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, since a later setlocale call may overwrite the returned string.
  const std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    // Must precede the restore, as nl_langinfo reads the current locale.
    utf8 = names_utf8(nl_langinfo(CODESET));
  } else {
    utf8 = names_utf8(locale_name_from_environment());
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8 ? TextEncoding::utf8 : TextEncoding::ascii;
}

}  // namespace tivora
