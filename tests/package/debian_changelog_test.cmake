# CHANGELOG.md's form as a Debian changelog, on a small changelog with what CMake's strings trip
# over (semicolons, brackets, backslashes, ${...}, @...@), a word longer than a line, a leap day
# and an unreleased section that stays out.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P debian_changelog_test.cmake
include(${SOURCE_DIR}/cmake/debian_changelog.cmake)
file(MAKE_DIRECTORY ${WORK_DIR})
string(REPEAT "very" 21 long_word)
file(WRITE ${WORK_DIR}/CHANGELOG.md "# Changelog

An introduction; with [brackets].

## [Unreleased]

### Added
- Not released yet.

## [2.0.0] - 2028-02-29

### Fixed
- A; semicolon [in brackets], `Ctrl+\\`, \${NOT_A_VARIABLE} and @ONLY@, on a line long enough to wrap.
- ${long_word} and then
  a continuation line.

## [1.0.0] - 2026-12-24

### Added
- The first release.
")
tivora_debian_changelog(${WORK_DIR}/CHANGELOG.md tivora "A <a@example.org>" ${WORK_DIR}/changelog newest)
file(READ ${WORK_DIR}/changelog made)
set(expected "tivora (2.0.0) unstable; urgency=medium

  * Fixed:
    - A; semicolon [in brackets], `Ctrl+\\`, \${NOT_A_VARIABLE} and @ONLY@, on a
      line long enough to wrap.
    - ${long_word}
      and then a continuation line.

 -- A <a@example.org>  Tue, 29 Feb 2028 00:00:00 +0000

tivora (1.0.0) unstable; urgency=medium

  * Added:
    - The first release.

 -- A <a@example.org>  Thu, 24 Dec 2026 00:00:00 +0000
")
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "The Debian changelog is\n${made}\nnot\n${expected}")
endif()
if(NOT newest STREQUAL "2.0.0")
  message(FATAL_ERROR "The newest release is '${newest}', not 2.0.0")
endif()
message(STATUS "debian_changelog: passed")
