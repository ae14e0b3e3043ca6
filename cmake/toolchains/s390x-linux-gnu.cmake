# 64-bit IBM Z Linux, the big-endian target, run under qemu's user mode.
# Debian: g++-s390x-linux-gnu, qemu-user-static and the s390x packages of the
# libraries the tests use, whose dynamic loader qemu finds where the host's
# multiarch layout put it (pointed at the cross compiler's own copy of the C
# library with -L, qemu aborts every program).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x-static)
