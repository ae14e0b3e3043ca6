# 64-bit Windows, built with MinGW-w64 and run under Wine. Debian:
# g++-mingw-w64-x86-64-posix (the POSIX thread model, which std::thread needs)
# and wine64. GMP and fmt are built from their sources (see .ci/cross) into a
# prefix that the preset names. Wine keeps its state in WINEPREFIX, which must
# be set before the build, since finding the tests runs the programs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
# The C++ runtime linked in, so that a program runs with no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
