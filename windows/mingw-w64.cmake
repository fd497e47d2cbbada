# Cross-builds for 64-bit Windows with MinGW-w64. The posix thread model is
# named on purpose: the default win32 one has no std::thread or std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZAVRELLE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZAVRELLE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAVRELLE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAVRELLE_MINGW}-windres)

# Headers and libraries come from the MinGW sysroot and from the folder the
# dependencies were installed to (passed in as CMAKE_FIND_ROOT_PATH), never
# from the host; programs still run from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZAVRELLE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
