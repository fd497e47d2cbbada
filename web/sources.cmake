# The web build's own sources (platform/web), each named here alone: the
# page's build takes them all, and the desktop's tests run their plain code
# natively (tests/web).
set(WEB_SOURCE_DIR ${CMAKE_SOURCE_DIR}/platform/web)
# The GL layer beneath OpenGL::GL (web/libraries.cmake): its plain code,
# then the calls that put it between the game and the browser's GL.
set(WEB_GL_LAYER_SOURCES ${WEB_SOURCE_DIR}/DisplayLists.cpp ${WEB_SOURCE_DIR}/GlLayer.cpp
  ${WEB_SOURCE_DIR}/VertexBatch.cpp)
set(WEB_GL_SOURCES ${WEB_GL_LAYER_SOURCES} ${WEB_SOURCE_DIR}/LegacyGl.cpp)
# The page's own files, in the platform's library: the game's pointer and
# the touch scheme, plain code, then what meets the browser.
set(WEB_POINTER_SOURCES ${WEB_SOURCE_DIR}/PagePointer.cpp ${WEB_SOURCE_DIR}/TouchGestures.cpp)
set(WEB_PAGE_SOURCES ${WEB_POINTER_SOURCES} ${WEB_SOURCE_DIR}/EventLoop.cpp
  ${WEB_SOURCE_DIR}/GlutWindow.cpp ${WEB_SOURCE_DIR}/Page.cpp ${WEB_SOURCE_DIR}/PageSound.cpp
  ${WEB_SOURCE_DIR}/PointerWarp.cpp)
