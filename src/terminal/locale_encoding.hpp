#pragma once
// How the user's terminal expects text, as the locale tells: UTF-8, or a character set of its own
// (the "C" locale's ASCII, ISO-8859-1 and the like), for which the glyphs go out as ASCII.

#include <string_view>

#include "vt/glyphs.hpp"

namespace tivora {

// The locale that LC_ALL, LC_CTYPE and LANG name, decided as the C library does: the character
// set of setlocale(LC_CTYPE, "") by nl_langinfo(CODESET). The program's own locale is put back
// as it was. A locale that is not installed is judged by its name, since the terminal speaks
// what the name says whether or not the locale's files are there.
TextEncoding encoding_from_locale();

// Whether a character set's or a locale's name says UTF-8 ("UTF-8", "utf8", "en_US.UTF-8").
bool names_utf8(std::string_view name);

}  // namespace tivora
