# Cross-compiling for 64-bit Windows with Debian's mingw-w64: the test twin of the 32-bit
# program, for machines whose kernel refuses 32-bit code (so 32-bit Wine cannot start there).
# Nothing built with it is shipped.
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_ASM_NASM_OBJECT_FORMAT win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-toolchain.cmake)
