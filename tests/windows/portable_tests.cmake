# The tests of the rooms that carry no system header, cross-built into one Windows program, so
# that the key decoder, the renderer's pieces that need no terminal emulator, the PC keyboard
# model and the console's key and cell mapping are tested as Windows builds them. GoogleTest
# comes as source with Debian's libgtest-dev and is built here with the cross compiler; the dev
# build runs the program under wine (windows.portable_tests).
set(TIVORA_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources, for the Windows tests")
if(NOT EXISTS ${TIVORA_GTEST_SOURCE}/src/gtest-all.cc)
  message(STATUS "Windows tests left out: they need GoogleTest's sources (Debian: libgtest-dev)")
  return()
endif()

add_library(windows_gtest STATIC ${TIVORA_GTEST_SOURCE}/src/gtest-all.cc ${TIVORA_GTEST_SOURCE}/src/gtest_main.cc)
target_include_directories(windows_gtest SYSTEM PUBLIC ${TIVORA_GTEST_SOURCE}/include
  PRIVATE ${TIVORA_GTEST_SOURCE})
target_compile_options(windows_gtest PRIVATE -w)

# Every test of these rooms but the ones that need a terminal emulator or the process's own
# terminal, which only POSIX systems have.
set(portable_tests)
foreach(room vt pc wincon numbers)
  file(GLOB room_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${room}/*_test.cpp)
  foreach(test_source ${room_tests})
    file(READ ${test_source} text)
    if(NOT text MATCHES "support/(vterm_screen|fake_terminal|test_console|child_process)\\.hpp")
      list(APPEND portable_tests ${test_source})
    endif()
  endforeach()
endforeach()
add_executable(portable_tests ${portable_tests} ${PROJECT_SOURCE_DIR}/tests/support/exhaustive_draw_changes.cpp)
target_include_directories(portable_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(portable_tests PRIVATE tivora_vt tivora_wincon tivora_numbers windows_gtest)
target_compile_definitions(portable_tests PRIVATE TIVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_options(portable_tests PRIVATE -static)
