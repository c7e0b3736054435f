# Run at build time (cmake -P) once every file of the site is in SITE: writes the service worker
# (sw.js, from TEMPLATE) with the list of the site's files and a cache name made from their
# contents, so that each build's files are kept under a name of their own; then puts a
# gzip-compressed copy beside each file that compresses, for servers that send those as they are.
#   -DSITE=dir -DTEMPLATE=sw.js.in -DFILES=a,b,... -DCOMPRESS=a,b,...
string(REPLACE "," ";" files "${FILES}")
string(REPLACE "," ";" compress "${COMPRESS}")

file(SHA256 "${TEMPLATE}" worker_hash)
set(contents "sw.js ${worker_hash}\n")
set(file_list "'./'")
foreach(name IN LISTS files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND file_list ", '${name}'")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING "${build}" 0 16 TIVORA_BUILD)
set(TIVORA_FILES "${file_list}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)

foreach(name IN LISTS compress ITEMS sw.js)
  file(ARCHIVE_CREATE OUTPUT "${SITE}/${name}.gz" PATHS "${SITE}/${name}" FORMAT raw
    COMPRESSION GZip COMPRESSION_LEVEL 9)
endforeach()
