# The web build's libraries: the static ones web/deps builds, linked by
# path under the names the game links on Linux. GL, GLU and GLUT are
# Emscripten's own, with the game's GL layer (platform/web) over them;
# Emscripten's ports of the libraries are never used, and no -l flag names
# them, since emcc would turn one into its port.
set(ZAVRELLE_WEB_PREFIX "" CACHE PATH "Where web/deps put the libraries")
if(NOT EXISTS "${ZAVRELLE_WEB_PREFIX}/lib/libmpg123.a")
  message(FATAL_ERROR "ZAVRELLE_WEB_PREFIX must name the prefix web/deps built: "
    "run web/deps build/web-deps, or scripts/web, first")
endif()
set(WEB_LIB ${ZAVRELLE_WEB_PREFIX}/lib)
set(WEB_INCLUDE ${ZAVRELLE_WEB_PREFIX}/include)

# C++ exceptions are caught (the font's errors, a picture reader without
# threads), not turned into aborts.
target_compile_options(zavrelle_flags INTERFACE -fexceptions)
target_link_options(zavrelle_flags INTERFACE -fexceptions)
# The toolchain's HTML minifier fails on any page.
target_link_options(zavrelle_flags INTERFACE -sMINIFY_HTML=0)
# emcc runs its JavaScript tools on node as it links, and they must find
# Debian's modules of node, whoever starts the build.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The GL layer is a room of its own, which no game source includes: the
# compiler puts its names before every one.
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
zavrelle_room(zavrelle_web_gl SOURCES ${WEB_GL_SOURCES} INSIDE platform/web)

# Every source that includes GL sees the layer's names first.
add_library(OpenGL::GL INTERFACE IMPORTED)
target_compile_options(OpenGL::GL INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/LegacyGl.h")
target_link_libraries(OpenGL::GL INTERFACE zavrelle_web_gl)
target_link_options(OpenGL::GL INTERFACE -sLEGACY_GL_EMULATION=1)
add_library(OpenGL::GLU INTERFACE IMPORTED)
add_library(GLUT::GLUT INTERFACE IMPORTED)
add_library(Freetype::Freetype INTERFACE IMPORTED)
target_include_directories(Freetype::Freetype INTERFACE ${WEB_INCLUDE}/freetype2)
target_link_libraries(Freetype::Freetype INTERFACE ${WEB_LIB}/libfreetype.a ${WEB_LIB}/libz.a)
add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG INTERFACE ${WEB_INCLUDE})
target_link_libraries(PNG::PNG INTERFACE ${WEB_LIB}/libpng16.a ${WEB_LIB}/libz.a)
# The game decodes its MP3s with mpg123 itself.
add_library(PkgConfig::MPG123 INTERFACE IMPORTED)
target_include_directories(PkgConfig::MPG123 INTERFACE ${WEB_INCLUDE})
target_link_libraries(PkgConfig::MPG123 INTERFACE ${WEB_LIB}/libmpg123.a)
