# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-building for 64-bit Windows with Debian's MinGW-w64. The -posix
# compilers give std::thread and std::mutex, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# Look for libraries and headers only among the Windows ones (MinGW's and
# those built for Windows into the prefix path); programs run on the host.
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The cache of libraries built for Windows (Qt, GMP, MPFR, GoogleTest) is
# a root of its own, named by the builder in RAUM_WINDOWS_ROOTS.
if(DEFINED ENV{RAUM_WINDOWS_ROOTS})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{RAUM_WINDOWS_ROOTS})
endif()
