# Cross-compiling for 32-bit Windows with Debian's mingw-w64.
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_ASM_NASM_OBJECT_FORMAT win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-toolchain.cmake)
