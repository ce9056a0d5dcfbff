# The part both cross toolchains share; each sets KES_MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR first. The -posix compilers are required: the
# win32 thread model has no std::mutex.
set(CMAKE_SYSTEM_NAME Windows)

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
