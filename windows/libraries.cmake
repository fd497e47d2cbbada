# The Windows build's libraries: the static ones windows/deps builds, under
# the names the game links on Linux, plus the Windows libraries they call.
# Everything is linked in, so the executable needs only Windows' own DLLs.

# The windows preset names build/windows/prefix, the link that windows/deps
# leaves to the libraries it built.
list(GET CMAKE_FIND_ROOT_PATH 0 ZAVRELLE_WINDOWS_PREFIX)
if(NOT EXISTS "${ZAVRELLE_WINDOWS_PREFIX}/stamp")
  message(FATAL_ERROR "${ZAVRELLE_WINDOWS_PREFIX} holds no libraries built by windows/deps: "
    "run windows/deps build/windows, or scripts/windows, first")
endif()

# MinGW's zlib comes as a DLL import library too: name the static one.
find_library(ZLIB_LIBRARY NAMES libz.a REQUIRED)
target_link_options(zavrelle_flags INTERFACE -static)

find_package(FreeGLUT CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# Windows' own gl.h stops at OpenGL 1.1. Linux's brings glext.h along, with
# the later names the game uses (GL_CLAMP_TO_EDGE, ...), so here every game
# source sees both as well.
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_libraries(OpenGL::GL INTERFACE opengl32)
target_compile_options(OpenGL::GL INTERFACE
  "SHELL:-include GL/gl.h" "SHELL:-include GL/glext.h")
add_library(OpenGL::GLU INTERFACE IMPORTED)
target_link_libraries(OpenGL::GLU INTERFACE glu32)
add_library(GLUT::GLUT INTERFACE IMPORTED)
target_link_libraries(GLUT::GLUT INTERFACE FreeGLUT::freeglut_static)
add_library(Freetype::Freetype INTERFACE IMPORTED)
target_link_libraries(Freetype::Freetype INTERFACE freetype)
find_package(mpg123 CONFIG REQUIRED)
# mpg123 needs shlwapi, which SDL2_mixer's own search for it leaves out.
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static shlwapi)
# The game decodes its MP3s with mpg123 itself.
add_library(PkgConfig::MPG123 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::MPG123 INTERFACE MPG123::libmpg123 shlwapi)
