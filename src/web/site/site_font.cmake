# Puts the console font beside the page as a plain PSF file, which a web server sends compressed
# (the site's own gzip copy), so that the browser unpacks it and the program reads it as it is;
# and beside it the font's licence notice: the system's copy where there is one, otherwise a note
# saying whose font it is and where its licence lives.
#   -DFONT=font.psf[.gz] -DOUTPUT=site/font.psf -DSOURCE=copyright -DTARGET=site/font-licence.txt
if(FONT MATCHES "\\.gz$")
  execute_process(COMMAND gzip -dc "${FONT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot unpack the console font ${FONT}")
  endif()
else()
  file(COPY_FILE "${FONT}" "${OUTPUT}")
endif()

if(EXISTS "${SOURCE}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
else()
  file(WRITE "${TARGET}" "The font ${FONT} is the system's console font, under the licence of the "
    "package that installed it; see that package's copyright file.\n")
endif()
