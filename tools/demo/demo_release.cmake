# Windows tree: builds <build>/demo-release/ with setup.exe, orvexdemo.ace + its volumes and
# orvex.nfo.
#
#   demo-release-folder   the release folder orvex-pack reads (<build>/demo-release-folder)
#   demo-release          the packaged release (<build>/demo-release); part of ALL once every
#                         input exists (ORVEX_DEMO_RELEASE_IN_ALL)
#
# Inputs: setup.exe from the target `setup` (or the file ORVEX_DEMO_SETUP_EXE), UnInstall.exe
# from the target named by ORVEX_UNINSTALLER_TARGET (until that exists: uninstall_stub), the
# three tunes of tools/modgen (target orvex_demo_tunes), game.exe from tools/demo/game. Those
# targets are defined in folders processed after this one, so the targets here are defined at
# the end of the top-level CMakeLists.txt (cmake_language DEFER).

option(ORVEX_DEMO_RELEASE_IN_ALL "Build the demo release with the default target" ON)
set(ORVEX_DEMO_SETUP_EXE "" CACHE FILEPATH "A setup.exe to package when this tree has no target setup")
set(ORVEX_UNINSTALLER_TARGET "uninstall" CACHE STRING "Target that builds the real UnInstall.exe")
set(ORVEX_DEMO_VOLUME_SIZE "1M" CACHE STRING
    "Volume size of the demo release archive (the game holds 2.4 MB that do not compress: 1M gives at least three volumes)")

include(ExternalProject)
set(ORVEX_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(orvex_host_tools
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/host
  BINARY_DIR ${ORVEX_HOST_TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${ORVEX_HOST_TOOLS_DIR} --target orvex-pack orvex-demo-gen orvex-pecheck
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${ORVEX_HOST_TOOLS_DIR}/tools/packager/orvex-pack
                   ${ORVEX_HOST_TOOLS_DIR}/tools/demo/generator/orvex-demo-gen
                   ${ORVEX_HOST_TOOLS_DIR}/tools/pecheck/orvex-pecheck
  EXCLUDE_FROM_ALL ON)

# For other targets that package a setup program: the build machine's orvex-pack (depend on
# orvex_host_tools) and the demo release folder (depend on demo-release-folder).
set(ORVEX_PACK_EXE ${ORVEX_HOST_TOOLS_DIR}/tools/packager/orvex-pack CACHE INTERNAL "")
set(ORVEX_PECHECK_EXE ${ORVEX_HOST_TOOLS_DIR}/tools/pecheck/orvex-pecheck CACHE INTERNAL "")
set(ORVEX_DEMO_RELEASE_FOLDER ${CMAKE_BINARY_DIR}/demo-release-folder CACHE INTERNAL "")

function(orvex_define_demo_release demo_source_dir)
  set(host ${CMAKE_BINARY_DIR}/host-tools)
  set(pack ${host}/tools/packager/orvex-pack)
  set(generate ${host}/tools/demo/generator/orvex-demo-gen)
  set(folder ${CMAKE_BINARY_DIR}/demo-release-folder)
  set(release ${CMAKE_BINARY_DIR}/demo-release)

  if(TARGET ${ORVEX_UNINSTALLER_TARGET})
    set(uninstaller ${ORVEX_UNINSTALLER_TARGET})
  else()
    set(uninstaller uninstall_stub)
  endif()

  set(missing "")
  if(NOT TARGET orvex_demo_tunes OR NOT ORVEX_DEMO_TUNES_DIR)
    list(APPEND missing "the three tunes (target orvex_demo_tunes of tools/modgen)")
  endif()
  if(TARGET setup)
    set(template $<TARGET_FILE:setup>)
    set(template_depends setup)
  elseif(ORVEX_DEMO_SETUP_EXE)
    set(template ${ORVEX_DEMO_SETUP_EXE})
    set(template_depends ${ORVEX_DEMO_SETUP_EXE})
  else()
    list(APPEND missing "setup.exe (target setup, or -DORVEX_DEMO_SETUP_EXE=FILE)")
  endif()

  if(missing)
    # Keep the names, and say at build time what is not there yet.
    string(JOIN "; " missing_text ${missing})
    message(STATUS "demo-release: not buildable yet, missing ${missing_text}")
    foreach(name demo-release demo-release-folder)
      add_custom_target(${name}
        COMMAND ${CMAKE_COMMAND} -E echo "${name} needs ${missing_text}"
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
    endforeach()
    return()
  endif()

  add_custom_command(
    OUTPUT ${folder}/setup.ini
    COMMAND ${generate} --output ${folder} --game-exe $<TARGET_FILE:demo_game>
            --uninstaller $<TARGET_FILE:${uninstaller}> --tunes ${ORVEX_DEMO_TUNES_DIR}
    DEPENDS orvex_host_tools ${generate} demo_game ${uninstaller} orvex_demo_tunes
            ${ORVEX_DEMO_TUNES}
    COMMENT "Writing the demo release folder"
    VERBATIM)
  add_custom_target(demo-release-folder DEPENDS ${folder}/setup.ini)

  add_custom_command(
    OUTPUT ${release}/setup.exe
    COMMAND ${pack} --release ${folder} --template ${template} --output ${release}
            --name orvexdemo --volume-size ${ORVEX_DEMO_VOLUME_SIZE}
    COMMAND ${CMAKE_COMMAND} -DRELEASE=${release} -DNAME=orvexdemo -DMIN_VOLUMES=3
            -P ${demo_source_dir}/check_volumes.cmake
    DEPENDS ${folder}/setup.ini ${pack} ${template_depends}
    COMMENT "Packaging the demo release"
    VERBATIM)
  if(ORVEX_DEMO_RELEASE_IN_ALL)
    set(all ALL)
  endif()
  add_custom_target(demo-release ${all} DEPENDS ${release}/setup.exe)
endfunction()

cmake_language(EVAL CODE
  "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL orvex_define_demo_release [[${CMAKE_CURRENT_SOURCE_DIR}]])")
