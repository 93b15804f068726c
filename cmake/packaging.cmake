# What `cmake --install` puts where, beyond the programs and data files that
# their own folders install, and the Debian package CPack makes of it
# (`./run package`, into the build folder).

# Every manual page in man/, whichever programs they belong to, with the
# release date and the version filled in and compressed (cmake/man_page.cmake);
# a page that is a link to another (speller-herc.1) is installed as a link.
file(GLOB man_pages ${CMAKE_SOURCE_DIR}/man/*.1)
set(man_out ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${man_out})
set(man_built)
foreach(page ${man_pages})
  get_filename_component(name ${page} NAME)
  if(IS_SYMLINK ${page})
    file(READ_SYMLINK ${page} target)
    file(CREATE_LINK ${target}.gz ${man_out}/${name}.gz SYMBOLIC)
  else()
    add_custom_command(
      OUTPUT ${man_out}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -DIN=${page} -DOUT=${man_out}/${name}.gz -DVERSION=${PROJECT_VERSION}
              -DDATE=${SPELLER_RELEASE_DATE} -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
      DEPENDS ${page} ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
      COMMENT "Manual page ${name}"
      VERBATIM)
    list(APPEND man_built ${man_out}/${name}.gz)
  endif()
  install(FILES ${man_out}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_built})

# The package's own documents: its changelog (the entry of this version, with
# the release date in the form Debian's changelogs take) and its copyright.
execute_process(COMMAND date -u -R -d "${SPELLER_RELEASE_DATE} 12:00 UTC"
                OUTPUT_VARIABLE SPELLER_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
set(doc_out ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${doc_out}/changelog @ONLY)
add_custom_command(
  OUTPUT ${doc_out}/changelog.gz
  COMMAND gzip -9 -n -f -k ${doc_out}/changelog
  DEPENDS ${doc_out}/changelog
  COMMENT "The package's changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${doc_out}/changelog.gz)
install(FILES ${doc_out}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SPELLER_DATA_NAME})
# What lintian says of the package and is meant so, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${SPELLER_DATA_NAME})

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
       "text. speller-check checks files and pipes from the command line, for\n"
       "scripts and for editors that speak the ispell protocol; speller-lsp is the\n"
       "same checker as a language server for Neovim, Helix, Emacs, VS Code and\n"
       "other editors; toku and totis convert files between TIS-620 and the\n"
       "Kaset code.")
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
