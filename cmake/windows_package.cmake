# The Windows package: tivora.exe, a README written for Windows, the manual page as plain text
# and the licence, in one ZIP (cpack --preset windows, or cpack -G ZIP in the Windows build).
# Every text file has Windows line ends, so that any editor on Windows shows its lines.
include(${CMAKE_CURRENT_LIST_DIR}/crlf.cmake)
set(windows_staging ${PROJECT_BINARY_DIR}/windows-package)
file(MAKE_DIRECTORY ${windows_staging})

configure_file(${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt ${windows_staging}/README.lf @ONLY)
tivora_write_crlf(${windows_staging}/README.lf ${windows_staging}/README.txt)
tivora_write_crlf(${PROJECT_SOURCE_DIR}/LICENSE ${windows_staging}/LICENSE.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${windows_staging}/README.txt ${windows_staging}/LICENSE.txt DESTINATION .)

find_program(TIVORA_GROFF groff)
if(TIVORA_GROFF AND EXISTS ${PROJECT_SOURCE_DIR}/docs/tivora.1)
  set(manual_text ${windows_staging}/tivora.txt)
  add_custom_command(OUTPUT ${manual_text}
    COMMAND ${CMAKE_COMMAND} -E env GROFF_NO_SGR=1 ${TIVORA_GROFF} -man -Tascii -P-cbou
            ${PROJECT_SOURCE_DIR}/docs/tivora.1 > ${manual_text}.lf
    COMMAND ${CMAKE_COMMAND} -DINPUT=${manual_text}.lf -DOUTPUT=${manual_text}
            -P ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/tivora.1 ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake VERBATIM)
  add_custom_target(tivora_manual_text ALL DEPENDS ${manual_text})
  install(FILES ${manual_text} DESTINATION .)
endif()
set(CPACK_PACKAGE_NAME tivora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_GENERATOR ZIP)
include(CPack)
