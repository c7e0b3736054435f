# Puts the font's licence notice beside the page: the system's copy where there is one, otherwise
# a note saying whose font it is and where its licence lives.
if(EXISTS "${SOURCE}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
else()
  file(WRITE "${TARGET}" "The font ${FONT} is the system's console font, under the licence of the "
    "package that installed it; see that package's copyright file.\n")
endif()
