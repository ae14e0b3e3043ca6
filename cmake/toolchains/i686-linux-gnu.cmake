# 32-bit x86 Linux: 32-bit long and size_t, no __int128, and x87 floating
# point, whose intermediate results are wider than double. Debian:
# g++-i686-linux-gnu and the i386 packages of the libraries the tests use.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

# A 64-bit kernel built with 32-bit support runs the programs itself; the i386
# dynamic loader is one of them, so its start says which is the case.
execute_process(
  COMMAND /lib/ld-linux.so.2 --version
  RESULT_VARIABLE kernel_runs_i386
  OUTPUT_QUIET ERROR_QUIET)
if(NOT kernel_runs_i386 EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386-static)
endif()
