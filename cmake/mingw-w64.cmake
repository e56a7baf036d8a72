# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX threads variant,
# whose libstdc++ has std::thread). Programs built with it run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESVINDO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESVINDO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESVINDO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TESVINDO_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TESVINDO_MINGW_PREFIX})
# Libraries and headers come from the target's root (and the deps folder added by
# CMAKE_PREFIX_PATH); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
