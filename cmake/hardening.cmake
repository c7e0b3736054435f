# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): checked
# string and memory functions, stack protectors, a read-only relocation table bound at start, and
# a position-independent program. On by default in a Release build for Linux and the like; the
# sanitizers and the fuzzer bring checks of their own, and neither the Windows program nor the
# page is an ELF program.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT (WIN32 OR EMSCRIPTEN OR TIVORA_SANITIZE OR TIVORA_FUZZ))
  set(hardening_default ON)
else()
  set(hardening_default OFF)
endif()
option(TIVORA_HARDENING "Build with Debian's hardening flags (on by default in a Release build)"
  ${hardening_default})
if(NOT TIVORA_HARDENING)
  return()
endif()
if(WIN32 OR EMSCRIPTEN)
  message(FATAL_ERROR "TIVORA_HARDENING is for ELF programs: not for Windows or the web page")
endif()

# The checked functions need the optimiser: without it glibc warns and does nothing.
add_compile_options(-U_FORTIFY_SOURCE
  $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>
  -fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
