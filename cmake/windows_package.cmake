# The Windows package: tivora.exe, the README and the manual page as plain text, in one ZIP
# (cpack --preset windows, or cpack -G ZIP in the Windows build).
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
find_program(TIVORA_GROFF groff)
if(TIVORA_GROFF AND EXISTS ${PROJECT_SOURCE_DIR}/docs/tivora.1)
  set(manual_text ${PROJECT_BINARY_DIR}/tivora.txt)
  add_custom_command(OUTPUT ${manual_text}
    COMMAND ${CMAKE_COMMAND} -E env GROFF_NO_SGR=1 ${TIVORA_GROFF} -man -Tascii -P-cbou
            ${PROJECT_SOURCE_DIR}/docs/tivora.1 > ${manual_text}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/tivora.1 VERBATIM)
  add_custom_target(tivora_manual_text ALL DEPENDS ${manual_text})
  install(FILES ${manual_text} DESTINATION .)
endif()
set(CPACK_PACKAGE_NAME tivora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_GENERATOR ZIP)
include(CPack)
