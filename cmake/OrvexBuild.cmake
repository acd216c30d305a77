# Compiler settings shared by every target of both trees.

option(ORVEX_SANITIZE "Native tree: build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()

if(ORVEX_WINDOWS)
  # Every .exe and .dll links the C and C++ runtimes statically, so it imports only system DLLs
  # and Wine needs no MinGW runtime.
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501)
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(ORVEX_THIRDPARTY_DIR "$ENV{ORVEX_CACHE}" CACHE PATH "Cross-built third-party libraries")
  if(NOT ORVEX_THIRDPARTY_DIR)
    set(ORVEX_THIRDPARTY_DIR /var/cache/orvex-thirdparty CACHE PATH "" FORCE)
  endif()
  # The shipped program is 32-bit; a 64-bit tree is the test twin for machines that cannot run
  # 32-bit code. Only the build files and the interfaces' documented layouts know the difference.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(ORVEX_WINDOWS_HOST x86_64-w64-mingw32)
  else()
    set(ORVEX_WINDOWS_HOST i686-w64-mingw32)
  endif()
elseif(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Finds the newest copy of a library cross-built for this tree's host in the third-party cache
# (scripts/build-thirdparty.sh).
function(orvex_thirdparty_prefix name out)
  file(GLOB candidates LIST_DIRECTORIES true "${ORVEX_THIRDPARTY_DIR}/${ORVEX_WINDOWS_HOST}/${name}-*")
  set(found "")
  foreach(c IN LISTS candidates)
    if(EXISTS "${c}/.done")
      set(found "${c}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${name} for ${ORVEX_WINDOWS_HOST} is not in ${ORVEX_THIRDPARTY_DIR}: run scripts/install-deps.sh")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(ORVEX_WINDOWS)
  orvex_thirdparty_prefix(libjpeg-turbo jpeg_prefix)
  add_library(orvex_libjpeg STATIC IMPORTED GLOBAL)
  set_target_properties(orvex_libjpeg PROPERTIES
    IMPORTED_LOCATION "${jpeg_prefix}/lib/libjpeg.a"
    INTERFACE_INCLUDE_DIRECTORIES "${jpeg_prefix}/include")

  orvex_thirdparty_prefix(libopenmpt openmpt_prefix)
  add_library(orvex_libopenmpt STATIC IMPORTED GLOBAL)
  set_target_properties(orvex_libopenmpt PROPERTIES
    IMPORTED_LOCATION "${openmpt_prefix}/lib/libopenmpt.a"
    INTERFACE_INCLUDE_DIRECTORIES "${openmpt_prefix}/include"
    INTERFACE_LINK_LIBRARIES "ole32;rpcrt4")
  set(ORVEX_TEST_MODULES_DIR "${openmpt_prefix}/share/test-modules" CACHE INTERNAL "")
endif()

if(ORVEX_WINDOWS)
  # ctest runs every Windows test executable through this wrapper (which insists on a private prefix).
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/wine-exec.sh")
endif()

# Adds a DLL's export list. The .def file names each export's 32-bit stdcall symbol
# ("Name = Name@8"); a 64-bit build has no such decoration, so it gets a copy without it.
function(orvex_export_definitions target def_file)
  get_filename_component(def_path "${def_file}" ABSOLUTE)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    file(READ "${def_path}" text)
    string(REGEX REPLACE "([A-Za-z_][A-Za-z0-9_]*) = [A-Za-z_][A-Za-z0-9_]*@[0-9]+" "\\1" text "${text}")
    get_filename_component(def_name "${def_file}" NAME)
    set(def_path "${CMAKE_CURRENT_BINARY_DIR}/${def_name}")
    file(CONFIGURE OUTPUT "${def_path}" CONTENT "${text}" @ONLY)
    # The copy is made at configure time: configure again when the original changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${def_file}")
  endif()
  target_sources(${target} PRIVATE "${def_path}")
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt, in name order: each is
# one component and owns its own targets.
function(orvex_add_component_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
