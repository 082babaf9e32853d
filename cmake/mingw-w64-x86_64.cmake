# Cross build of the Windows program on Debian: mingw-w64 with POSIX threads
# (g++-mingw-w64-x86-64-posix), so that std::thread and the standard
# library's locks work, and everything linked statically: kt3prog.exe runs
# without any DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC 12 for Windows puts an inline constexpr table with pointers in .rdata
# in one unit and in .data in another (as the units use it), and ld, which
# matches the copies of such a variable by section name on Windows, takes
# them for two definitions. They are one and the same variable: the linker
# keeps the first. The Linux build, where the copies are matched by symbol,
# still stops at any real second definition.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--allow-multiple-definition")
