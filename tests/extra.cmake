# The in-process terminal emulator of the tests.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
target_link_libraries(tivora_test_support PUBLIC PkgConfig::VTERM)
