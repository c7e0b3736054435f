// The locale's character set, as LC_ALL, LC_CTYPE and LANG name it, decides whether the glyphs go
// out in UTF-8 or in ASCII.

#include "terminal/locale_encoding.hpp"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tivora {
namespace {

// Sets the three variables for one case and puts the test's own back afterwards.
class LocaleVariables {
 public:
  // A variable that was not set leaves its slot empty, which the destructor tells apart from one
  // set to an empty string. The value is copied because a later setenv may invalidate the pointer
  // from getenv.
  LocaleVariables() {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      const char* value = std::getenv(names[i]);
      if (value != nullptr) saved_[i] = value;
    }
  }
  ~LocaleVariables() {
    for (std::size_t i = 0; i < std::size(names); ++i) set(names[i], saved_[i]);
  }
  LocaleVariables(const LocaleVariables&) = delete;
  LocaleVariables& operator=(const LocaleVariables&) = delete;

  // An empty optional removes the variable, while an empty string sets it to nothing; the case of
  // the empty LC_ALL needs that difference.
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  // The index pairs each name with its slot in saved_, so the two arrays must keep the same
  // length.
  static constexpr const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};

 private:
  std::optional<std::string> saved_[3];
};

TEST(LocaleEncoding, FollowsTheVariablesAsTheCLibraryDoes) {
  const std::optional<std::string> none;
  const struct {
    const char* what;
    std::optional<std::string> lc_all, lc_ctype, lang;
    TextEncoding encoding;
  } cases[] = {
      {"no variables: the C locale", none, none, none, TextEncoding::ascii},
      {"LANG in UTF-8", none, none, "C.UTF-8", TextEncoding::utf8},
      {"LC_ALL=C over a UTF-8 LANG", "C", none, "C.UTF-8", TextEncoding::ascii},
      {"POSIX", "POSIX", none, none, TextEncoding::ascii},
      {"LC_CTYPE over LANG", none, "C.UTF-8", "C", TextEncoding::utf8},
      {"an empty LC_ALL counts as unset", "", none, "C.utf8", TextEncoding::utf8},
      {"a Latin-1 locale, installed or not", "en_US.ISO-8859-1", none, none, TextEncoding::ascii},
      {"a UTF-8 locale that is not installed goes by its name", "xx_YY.UTF-8", none, "C", TextEncoding::utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // This must be constructed before the first set, or it would save the case's values as the
    // test's own. It is destroyed at the end of each pass, so no case sees the variables of the
    // one before.
    LocaleVariables variables;
    LocaleVariables::set("LC_ALL", c.lc_all);
    LocaleVariables::set("LC_CTYPE", c.lc_ctype);
    LocaleVariables::set("LANG", c.lang);
    EXPECT_EQ(encoding_from_locale(), c.encoding);
    // With a null locale, setlocale only asks. A C program starts in the "C" locale, so any other
    // answer means that the call above left its own choice behind.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << "the program's locale is put back";
  }
}

// The name may be a bare character set or a whole locale name with an @ modifier, in either case,
// with a hyphen, an underscore or nothing before the 8. "UTF-16" and "utf" show that the prefix is
// not enough.
TEST(LocaleEncoding, NamesOfUtf8) {
  for (const char* name : {"UTF-8", "utf8", "en_US.UTF-8", "de_DE.utf8@euro", "C.UTF_8"}) {
    EXPECT_TRUE(names_utf8(name)) << name;
  }
  for (const char* name : {"ANSI_X3.4-1968", "ISO-8859-1", "C", "", "UTF-16", "utf"}) {
    EXPECT_FALSE(names_utf8(name)) << name;
  }
}

}  // namespace
}  // namespace tivora
