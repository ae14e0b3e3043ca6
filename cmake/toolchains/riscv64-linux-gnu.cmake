# 64-bit RISC-V Linux, run under qemu's user mode. Debian:
# g++-riscv64-linux-gnu and qemu-user-static. Debian 12 has no riscv64
# packages to install beside the host's, so the programs load the cross
# compiler's C library, and GMP and fmt are built from their sources (see
# .ci/cross) into a prefix that the preset names.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CMAKE_C_COMPILER riscv64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER riscv64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64-static -L /usr/riscv64-linux-gnu)
