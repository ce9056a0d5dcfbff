# Cross toolchain: 32-bit Windows with Debian's mingw-w64.
# The -posix compilers are required: the win32 thread model has no std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(KES_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${KES_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KES_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${KES_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KES_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No runtime DLLs beyond the system's.
set(KES_STATIC_RUNTIME "-static-libgcc -static-libstdc++ -static")
set(CMAKE_EXE_LINKER_FLAGS_INIT    "${KES_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${KES_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${KES_STATIC_RUNTIME}")

# Test programs run under Wine; the wrapper insists on a prefix of our own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
