# 64-bit ARM Linux, run under qemu's user mode. Debian: g++-aarch64-linux-gnu,
# qemu-user-static and the arm64 packages of the libraries the tests use,
# whose dynamic loader qemu finds where the host's multiarch layout put it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
