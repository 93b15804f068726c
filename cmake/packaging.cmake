# What `cmake --install` puts where, beyond the programs and data files that
# their own folders install, and the Debian package CPack makes of it
# (`./run package`, into the build folder).

# Every manual page in man/, whichever programs they belong to.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/man/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        FILES_MATCHING PATTERN "*.1")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnvalesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarnvalesk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Thai spelling checker in a full-screen editor")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tarnvalesk checks the spelling of Thai text (with English mixed in) in a\n"
       "full-screen editor that draws Thai script from its own font, cuts unspaced\n"
       "Thai into dictionary words and highlights what no word covers. It runs on a\n"
       "model of the DOS PC it was written for, in a window (speller-vga, VGA 640x480;\n"
       "speller-herc, Hercules 720x348). It reads TIS-620, the Kaset code and UTF-8\n"
       "text; toku and totis convert files between TIS-620 and the Kaset code.")
set(CPACK_PACKAGE_CONTACT "Tarnvalesk developers <developers@tarnvalesk.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The libraries the programs link (SDL2, Hunspell, libpng, the C++ run
# time) are found by dpkg-shlibdeps; the English word list is optional.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us")
include(CPack)
