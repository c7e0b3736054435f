#include "font/console_font_places.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <filesystem>
#include <fstream>

#include "font/inflate.hpp"
#include "font_files.hpp"

namespace tivora {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

constexpr const char* system_font = "/usr/share/consolefonts/default8x16.psf.gz";

// The directory is named after the running test, so tests do not see one another's files, and it
// is removed when the test ends.
class ConsoleFontPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::path(::testing::TempDir()) /
                 ("fonts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string write(const std::string& name, const Bytes& bytes) {
    const fs::path path = directory_ / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  fs::path directory_;
};

// Folds both outcomes into one string, so that a failed comparison prints the error message
// instead of just a mismatch. The "error: " prefix keeps a message from passing for a path.
std::string found_path(const std::variant<FoundFont, FontError>& found) {
  if (const auto* error = std::get_if<FontError>(&found)) return "error: " + error->message;
  return std::get<FoundFont>(found).path;
}

TEST_F(ConsoleFontPlaces, TheFirstUsablePlaceIsTaken) {
  const std::string missing = (directory_ / "missing.psf").string();
  const std::string corrupt = write("corrupt.psf.gz", {0x1F, 0x8B, 8, 0});
  const std::string small = write("8x14.psf", test::psf1(256, 14));
  const std::string good = write("good.psf.gz", test::gzip_stored(test::psf1(256, 16)));
  const std::string later = write("later.psf", test::psf2(256, 8, 16));
  // The first three fail in different ways: no file, a gzip header cut short, and glyphs 14 rows
  // high. The good font stands before another usable one, which shows that the search stops at the
  // first hit. The views point into the strings above, which must outlive them.
  const std::string_view places[] = {missing, corrupt, small, good, later};
  const auto found = find_console_font_in(nullptr, places);
  EXPECT_EQ(found_path(found), good);
  EXPECT_EQ(found_path(find_console_font_in("", places)), good) << "an empty variable counts as unset";
  // Looks into the glyphs as well, so the font must really have been unpacked and read, not just
  // its path reported.
  EXPECT_EQ(std::get<FoundFont>(found).font.glyphs[65][0], 65);
}

TEST_F(ConsoleFontPlaces, TheVariableWinsAndIsNeverPassedOver) {
  const std::string good = write("good.psf", test::psf1(256, 16));
  const std::string mine = write("mine.psf", test::psf2(256, 8, 16));
  const std::string bad = write("bad.psf", test::psf2(256, 8, 14));
  const std::string_view places[] = {good};
  EXPECT_EQ(found_path(find_console_font_in(mine.c_str(), places)), mine);
  // The list holds a usable font, yet a bad one in the variable is an error: falling back would
  // hide the user's mistake. The message names the file and the reason.
  EXPECT_EQ(found_path(find_console_font_in(bad.c_str(), places)),
            "error: TIVORA_FONT names an unusable font: " + bad +
                ": the font's glyphs are 8 x 14 pixels; the PC text mode needs 8 x 16");
  const std::string missing = (directory_ / "none.psf").string();
  EXPECT_EQ(found_path(find_console_font_in(missing.c_str(), places)),
            "error: TIVORA_FONT names an unusable font: " + missing + ": No such file or directory");
}

TEST_F(ConsoleFontPlaces, WithNoUsableFontTheMessageSaysWhatToInstall) {
  const std::string small = write("8x14.psf", test::psf1(256, 14));
  // One place has glyphs of the wrong height and the other does not exist. The final message names
  // neither, since the cure is the same for both.
  const std::string_view places[] = {small, "/nonexistent/default8x16.psf.gz"};
  const std::string message = found_path(find_console_font_in(nullptr, places));
  EXPECT_EQ(message,
            "error: no console font with the PC's code page 437 glyphs was found: install the console-data "
            "package (Debian) or set TIVORA_FONT to a PSF font file of 8 x 16 glyphs");
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST_F(ConsoleFontPlaces, AFileTooLargeForAFontIsNotRead) {
  const std::string huge = write("huge.psf", Bytes(5u << 20, 0x36));
  const auto font = read_console_font_file(huge);
  ASSERT_TRUE(std::holds_alternative<FontError>(font));
  EXPECT_EQ(std::get<FontError>(font).message, huge + ": too large for a console font");
}

#ifndef _WIN32
// A FIFO would block an open that waits for its writer; none of these is read.
TEST_F(ConsoleFontPlaces, APathThatNamesNoRegularFileIsRefusedAtOnce) {
  const std::string fifo = (directory_ / "font.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = (directory_ / "fonts.psf").string();
  fs::create_directory(folder);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, ": is a FIFO, not a font file"},
      {folder, ": is a folder, not a font file"},
      {"/dev/null", ": is a device, not a font file"},
  };
  for (const auto& [path, message] : cases) {
    EXPECT_EQ(found_path(find_console_font_in(path.c_str(), {})),
              "error: TIVORA_FONT names an unusable font: " + path + message);
  }
}
#endif

// Debian's font is in code page 437 order with a table: reading it through its table must give,
// for every code, the glyph at that code's place in the file.
TEST(SystemConsoleFont, TableAndOrderAgree) {
  if (!fs::exists(system_font)) GTEST_SKIP() << system_font << " is missing (install console-data)";
  const std::string_view places[] = {system_font};
  const auto found = find_console_font_in(nullptr, places);
  ASSERT_EQ(found_path(found), system_font);
  const CodePage437Font& font = std::get<FoundFont>(found).font;

  std::ifstream in(system_font, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto inflated = gunzip(file, 1u << 22);
  ASSERT_TRUE(std::holds_alternative<Bytes>(inflated));
  const Bytes& psf = std::get<Bytes>(inflated);
  // The file must hold the 4-byte header and 256 glyphs of 16 bytes, 4100 bytes in all, or the
  // indexing below would run past its end.
  ASSERT_GE(psf.size(), 4u + 256 * 16);
  ASSERT_EQ(psf[0], 0x36);
  ASSERT_EQ(psf[3], 16);
  // Glyphs follow the header in code order, one byte per row, so row 2 of code 65 is byte 4 + 65 *
  // 16 + 2 = 1046. Code 0 is left out here because it must come out blank, whatever the file
  // holds, and is checked after the loop.
  for (int code = 1; code < 256; ++code) {
    for (int row = 0; row < 16; ++row) {
      ASSERT_EQ(font.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)],
                psf[4 + static_cast<std::size_t>(code) * 16 + static_cast<std::size_t>(row)])
          << "code " << code << ", row " << row;
    }
  }
  EXPECT_EQ(font.glyphs[0], (std::array<std::uint8_t, 16>{}));
  // Guards against a font whose glyphs all came out alike.
  EXPECT_NE(font.glyphs['A'], font.glyphs['B']);
}

TEST(SystemConsoleFont, IsTheDefaultWhenNoVariableIsSet) {
  if (!fs::exists(system_font)) GTEST_SKIP() << system_font << " is missing (install console-data)";
  // Passing nullptr stands for an unset variable; the usual places must then lead to this file
  // before any other usable one.
  EXPECT_EQ(found_path(find_console_font_in(nullptr, usual_console_font_places())), system_font);
}

}  // namespace
}  // namespace tivora
