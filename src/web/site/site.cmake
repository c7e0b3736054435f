# The web page: the program as WebAssembly with the page around it, in <build>/site/, a folder of
# static files that any web server can serve.
set(site_dir ${CMAKE_BINARY_DIR}/site)

add_executable(tivora_page ${PROJECT_SOURCE_DIR}/src/programs/tivora_web_main.cpp)
target_link_libraries(tivora_page PRIVATE tivora_runtime tivora_web)
set_target_properties(tivora_page PROPERTIES OUTPUT_NAME tivora SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site_dir})
# The program waits for keys as if it blocked: Asyncify gives the browser its thread back at every
# wait, and makes each function that may reach a wait able to stop there and go on. Its analysis
# takes every call through a pointer, and every call that may throw, as one that may; what never
# waits is named here, so that it and what calls it only for that stay as they are: a smaller
# program that starts sooner. Allocation (the program sets no new_handler), the standard
# library's strings, exceptions and clock, the C library's printing, and the reading of the font
# never wait. RunError and the other endings travel as exceptions.
set(never_waits "operator new(unsigned long)" "std::__2::__throw*" "std::logic_error*"
  "std::runtime_error*" "std::__2::basic_string*" "std::__2::chrono::*" "printf_core" "fmt_fp"
  "pop_arg" "out" "pad" "tivora_load_font" "tivora::read_psf*" "tivora::gunzip*" "tivora::inflate_stream*")
list(TRANSFORM never_waits REPLACE "(.+)" "'\\1'")
list(JOIN never_waits "," never_waits)
target_link_options(tivora_page PRIVATE
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 "-sASYNCIFY_REMOVE=[${never_waits}]"
  -sENVIRONMENT=web -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_tivora_load_font,_tivora_error,_tivora_run,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall -sINITIAL_MEMORY=16777216
  -sMODULARIZE -sEXPORT_ES6 -sEXPORT_NAME=createTivora)

# The system's console font goes beside the page, with its licence.
if(DEFINED ENV{TIVORA_FONT})
  set(TIVORA_WEB_FONT $ENV{TIVORA_FONT} CACHE FILEPATH "The code page 437 console font the page loads")
else()
  find_file(TIVORA_WEB_FONT NAMES default8x16.psf.gz default8x16.psfu.gz
    PATHS /usr/share/consolefonts /usr/share/kbd/consolefonts /usr/lib/kbd/consolefonts
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The code page 437 console font the page loads")
endif()
set(TIVORA_WEB_FONT_LICENCE /usr/share/doc/console-data/copyright CACHE FILEPATH "The font's licence notice")

# The page as it is, and its script: main.js with the modules it imports, put together as one
# file, so that the browser fetches one.
set(page_files index.html manifest.webmanifest icon.svg)
file(GLOB page_modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.js)
find_program(TIVORA_SITE_NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${site_dir}/main.js
  COMMAND ${TIVORA_SITE_NODE} ${CMAKE_CURRENT_LIST_DIR}/bundle_modules.mjs ${CMAKE_CURRENT_LIST_DIR}/main.js
    ${site_dir}/main.js
  # What the bundler made is checked as a script, so that a fault in it fails the build.
  COMMAND ${TIVORA_SITE_NODE} --check ${site_dir}/main.js
  DEPENDS ${page_modules} ${CMAKE_CURRENT_LIST_DIR}/bundle_modules.mjs)
set(site_files ${site_dir}/main.js)
foreach(name ${page_files})
  add_custom_command(OUTPUT ${site_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${name} ${site_dir}/${name}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${name})
  list(APPEND site_files ${site_dir}/${name})
endforeach()
if(TIVORA_WEB_FONT AND EXISTS ${TIVORA_WEB_FONT})
  add_custom_command(OUTPUT ${site_dir}/font.psf ${site_dir}/font-licence.txt
    COMMAND ${CMAKE_COMMAND} -DFONT=${TIVORA_WEB_FONT} -DOUTPUT=${site_dir}/font.psf
      -DSOURCE=${TIVORA_WEB_FONT_LICENCE} -DTARGET=${site_dir}/font-licence.txt
      -P ${CMAKE_CURRENT_LIST_DIR}/site_font.cmake
    DEPENDS ${TIVORA_WEB_FONT} ${CMAKE_CURRENT_LIST_DIR}/site_font.cmake)
  list(APPEND site_files ${site_dir}/font.psf ${site_dir}/font-licence.txt)
else()
  message(WARNING "No code page 437 console font found (Debian: install console-data, or set TIVORA_FONT): "
    "the page will say that its font is missing")
endif()

# The service worker, with a cache name of this build's files, and the compressed copies.
list(APPEND page_files main.js tivora.js tivora.wasm)
set(offline_files ${page_files})
set(compressed_files ${page_files})
if(TIVORA_WEB_FONT AND EXISTS ${TIVORA_WEB_FONT})
  list(APPEND offline_files font.psf font-licence.txt)
  list(APPEND compressed_files font.psf)
endif()
list(JOIN offline_files "," offline_list)
list(JOIN compressed_files "," compressed_list)
set(compressed_outputs ${site_dir}/sw.js ${site_dir}/sw.js.gz)
foreach(name ${compressed_files})
  list(APPEND compressed_outputs ${site_dir}/${name}.gz)
endforeach()
add_custom_command(OUTPUT ${compressed_outputs}
  COMMAND ${CMAKE_COMMAND} -DSITE=${site_dir} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/sw.js.in
    -DFILES=${offline_list} -DCOMPRESS=${compressed_list} -P ${CMAKE_CURRENT_LIST_DIR}/offline_files.cmake
  DEPENDS ${site_files} tivora_page ${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${CMAKE_CURRENT_LIST_DIR}/offline_files.cmake)
add_custom_target(site ALL DEPENDS ${site_files} ${compressed_outputs})
