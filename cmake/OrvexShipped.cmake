# What every Windows file we ship carries: version information (all), the program manifest
# (executables), and no debug symbols (stripped after linking; the symbols stay beside the build
# as NAME.debug for crash analysis).
#
#   orvex_shipped_windows_file(TARGET DESCRIPTION "What the file is")
#
# The version is the project's (CMakeLists.txt); tests/shipped_files reads it all back.

set(ORVEX_PRODUCT_NAME "ORVEX Install Wizard")
set(ORVEX_COMPANY_NAME "The ORVEX Install Wizard developers")
set(ORVEX_COPYRIGHT_YEAR 2026)

# Four numbers, as Windows writes every file version.
set(ORVEX_VERSION_PARTS "")
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND ORVEX_VERSION_PARTS 0)
  else()
    list(APPEND ORVEX_VERSION_PARTS ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN ORVEX_VERSION_PARTS "." ORVEX_VERSION_DOTTED)
list(JOIN ORVEX_VERSION_PARTS "," ORVEX_VERSION_COMMAS)

function(orvex_shipped_windows_file target)
  cmake_parse_arguments(S "" "DESCRIPTION" "" ${ARGN})
  if(NOT ORVEX_WINDOWS)
    return()
  endif()
  if(NOT S_DESCRIPTION)
    message(FATAL_ERROR "orvex_shipped_windows_file(${target}): DESCRIPTION is required")
  endif()

  get_target_property(type ${target} TYPE)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(ORVEX_PRODUCT_NAME "${ORVEX_PRODUCT_NAME}")
  set(ORVEX_COMPANY_NAME "${ORVEX_COMPANY_NAME}")
  set(ORVEX_COPYRIGHT "Copyright \\xA9 ${ORVEX_COPYRIGHT_YEAR} ${ORVEX_COMPANY_NAME}")
  set(ORVEX_FILE_DESCRIPTION "${S_DESCRIPTION}")
  set(ORVEX_INTERNAL_NAME "${output_name}")
  set(ORVEX_MANIFEST_RESOURCE "")
  if(type STREQUAL "EXECUTABLE")
    set(ORVEX_FILE_TYPE VFT_APP)
    set(ORVEX_ORIGINAL_FILENAME "${output_name}.exe")
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    string(MAKE_C_IDENTIFIER "${output_name}" manifest_id)
    set(ORVEX_MANIFEST_NAME "ORVEX.${manifest_id}")
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      set(ORVEX_MANIFEST_ARCH amd64)
    else()
      set(ORVEX_MANIFEST_ARCH x86)
    endif()
    configure_file(${CMAKE_SOURCE_DIR}/resources/program.manifest.in ${manifest} @ONLY)
    # 1 = the manifest Windows reads when it starts the program; 24 = RT_MANIFEST.
    set(ORVEX_MANIFEST_RESOURCE "1 24 \"${manifest}\"")
  elseif(type STREQUAL "SHARED_LIBRARY")
    set(ORVEX_FILE_TYPE VFT_DLL)
    set(ORVEX_ORIGINAL_FILENAME "${output_name}.dll")
  else()
    message(FATAL_ERROR "orvex_shipped_windows_file(${target}): not an executable or DLL")
  endif()

  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/resources/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  if(manifest)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  endif()

  # Strip after linking, keeping the symbols in a file of their own.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
