# Cross toolchain: 64-bit Windows. The deliverables are 32-bit; this tree
# runs the same tests under wine64 where the machine runs no 32-bit code,
# and is built everywhere so that it cannot rot unseen.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KES_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# The wrapper runs the 64-bit loader: Debian's wine script picks the 32-bit
# one whenever wine32 is installed, runnable or not.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh --64)
