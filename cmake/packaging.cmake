# Debian packages of the programs: `cpack -G DEB` in a Release build gives tivora (the terminal
# program) and, where the window is built, tivora-window. Each carries its manual page and, in
# /usr/share/doc/<package>/, the copyright, the README and every release of CHANGELOG.md, as
# Debian expects; the programs are hardened (hardening.cmake) and stripped as Debian does.
include(GNUInstallDirs)

find_program(TIVORA_GZIP gzip)
set(package_staging ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${package_staging})

# A manual page with the project's version in its header (the source names no version, so that
# the project's version in CMake is the only one), compressed as Debian keeps them.
function(tivora_install_manual_page page component)
  set(source ${PROJECT_SOURCE_DIR}/docs/${page})
  if(NOT EXISTS ${source})
    return()
  endif()
  file(READ ${source} text)
  string(REPLACE "\"TIVORA\"" "\"TIVORA ${PROJECT_VERSION}\"" text "${text}")
  file(WRITE ${package_staging}/${page} "${text}")
  execute_process(COMMAND ${TIVORA_GZIP} -9nf ${package_staging}/${page} COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${package_staging}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()

# The documents of a package in /usr/share/doc/<package>/: the project's changelog with every
# release as a Debian changelog, the README and the copyright, compressed where Debian compresses.
include(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  ${PROJECT_SOURCE_DIR}/README.md)
function(tivora_install_package_docs package component)
  set(docs ${package_staging}/${package})
  file(MAKE_DIRECTORY ${docs})
  tivora_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${package} "${CPACK_PACKAGE_CONTACT}"
    ${docs}/changelog newest)
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(WARNING "The newest release in CHANGELOG.md is '${newest}', the project's version "
      "${PROJECT_VERSION}: the packages' changelog does not name their version")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/README.md ${docs}/README.md COPYONLY)
  execute_process(COMMAND ${TIVORA_GZIP} -9nf ${docs}/changelog ${docs}/README.md COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${docs}/changelog.gz ${docs}/README.md.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endfunction()

# lintian's overrides of a package: only the one whose reason is written in the template. They
# belong to the package alone: `cmake --install` of the whole build leaves them out.
function(tivora_install_lintian_overrides package component)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/lintian-overrides.in
    ${package_staging}/${package}/lintian/${package} @ONLY)
  install(FILES ${package_staging}/${package}/lintian/${package}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()

# CPack strips the programs (CPACK_STRIP_FILES) as plain strip does; Debian's dh_strip also removes
# the compilers' .comment and the .note section, so a package's program is stripped once more.
function(tivora_install_debian_strip program component)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component})
endfunction()

set(CPACK_PACKAGE_CONTACT "TIVORA authors <tivora@example.org>")
set(CPACK_PACKAGE_VENDOR "the TIVORA authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")

set(CPACK_DEBIAN_TIVORA_PACKAGE_NAME tivora)
set(CPACK_COMPONENT_TIVORA_DESCRIPTION "arithmetic tutor for an 80 x 25 PC colour text screen
TIVORA is a small arithmetic tutor: a framed menu offers seven exercises
(Fahrenheit to Celsius, the square and the cube of a number, and the sum,
difference, product and quotient of two numbers), each with an editable
number line and a strict 16-digit number format. This package holds the
terminal program, which draws the PC text screen in a terminal.")
tivora_install_debian_strip(tivora tivora)
tivora_install_manual_page(tivora.1 tivora)
tivora_install_package_docs(tivora tivora)
tivora_install_lintian_overrides(tivora tivora)
set(components tivora)

if(TARGET tivora-window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tivora-window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS console-data)
  set(CPACK_COMPONENT_WINDOW_DESCRIPTION "arithmetic tutor in a window that is a PC colour text display
TIVORA is a small arithmetic tutor: a framed menu offers seven exercises,
each with an editable number line and a strict 16-digit number format.
This package holds the window program, an exact PC text display of its own
that reads the real PC keyboard, Break, Pause and Print Screen included.")
  tivora_install_debian_strip(tivora-window window)
  tivora_install_manual_page(tivora-window.1 window)
  tivora_install_package_docs(tivora-window window)
  tivora_install_lintian_overrides(tivora-window window)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tivora-window.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT window)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tivora-window.svg
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps COMPONENT window)
  list(APPEND components window)
endif()
set(CPACK_COMPONENTS_ALL ${components})
include(CPack)
