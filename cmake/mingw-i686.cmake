# Cross toolchain: 32-bit Windows with Debian's mingw-w64 (the deliverables).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KES_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Test programs run under Wine; the wrapper insists on a prefix of our own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
