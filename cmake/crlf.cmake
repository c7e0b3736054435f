# Text with Windows line ends: every line of INPUT ended by CR LF in OUTPUT. Included, it gives
# tivora_write_crlf(); run as a script (cmake -DINPUT=... -DOUTPUT=... -P crlf.cmake), it converts
# the one file.
function(tivora_write_crlf input output)
  file(READ ${input} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output} "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tivora_write_crlf(${INPUT} ${OUTPUT})
endif()
