# The release makers' kit: what `cmake --install` of a native tree puts into a prefix, and the
# Debian package CPack makes from the same rules (scripts/install-kit.sh does both).
#
#   bin/acetool, bin/orvex-pack, bin/orvex-fontbuild
#   share/orvex/setup.exe, share/orvex/UnInstall.exe      from the 32-bit Windows tree
#   share/orvex/tunes/setup_1.mod .. setup_3.mod           the default tunes
#   share/doc/orvex-kit/release-makers.md, README.md
#
# The Windows files come from the 32-bit tree ORVEX_KIT_WINDOWS_BUILD (default: the folder "win"
# beside this tree, as scripts/build.sh lays them out); installing fails, naming the file, when
# that tree has not built them.
if(ORVEX_WINDOWS)
  return()
endif()
include(GNUInstallDirs)
# The kit installs a few tools: installing (and CPack) must not build the whole tree first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

get_filename_component(_default_windows_build "${CMAKE_BINARY_DIR}/../win" ABSOLUTE)
set(ORVEX_KIT_WINDOWS_BUILD "${_default_windows_build}" CACHE PATH
    "The 32-bit Windows build tree whose setup.exe and UnInstall.exe the kit installs")
set(ORVEX_KIT_DATADIR ${CMAKE_INSTALL_DATADIR}/orvex)

install(TARGETS acetool orvex-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvex_fontbuild)
  install(PROGRAMS $<TARGET_FILE:orvex_fontbuild> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME orvex-fontbuild)
endif()
install(FILES ${ORVEX_DEMO_TUNES} DESTINATION ${ORVEX_KIT_DATADIR}/tunes)

set(_kit_windows_files ${ORVEX_KIT_WINDOWS_BUILD}/app/setup.exe ${ORVEX_KIT_WINDOWS_BUILD}/tools/uninstall/UnInstall.exe)
install(CODE "
  foreach(file ${_kit_windows_files})
    if(NOT EXISTS \"\${file}\")
      message(FATAL_ERROR \"The kit needs \${file}: build the 32-bit Windows tree first (scripts/build.sh), or point ORVEX_KIT_WINDOWS_BUILD at one\")
    endif()
  endforeach()")
install(FILES ${_kit_windows_files} DESTINATION ${ORVEX_KIT_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/release-makers.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvex-kit)

set(CPACK_PACKAGE_NAME orvex-kit)
set(CPACK_PACKAGE_VERSION ${ORVEX_VERSION_DOTTED})
set(CPACK_PACKAGE_VENDOR "${ORVEX_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "${ORVEX_COMPANY_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tools to package game releases for the ${ORVEX_PRODUCT_NAME}")
set(CPACK_PACKAGE_DESCRIPTION "acetool (an ACE archiver), orvex-pack (the release packager, with the installer's setup.exe template, uninstaller and default tunes) and orvex-fontbuild.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
