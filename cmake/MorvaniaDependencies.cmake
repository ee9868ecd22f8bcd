# One imported target per system library, all from Debian packages
# (scripts/install-deps.sh installs them). Nothing is downloaded.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(MORVANIA_SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(morvania::sdl2 ALIAS PkgConfig::MORVANIA_SDL2)

# OpenGL entry points are looked up at run time through libepoxy.
pkg_check_modules(MORVANIA_EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(morvania::epoxy ALIAS PkgConfig::MORVANIA_EPOXY)

pkg_check_modules(MORVANIA_LUA REQUIRED IMPORTED_TARGET lua5.1)
add_library(morvania::lua ALIAS PkgConfig::MORVANIA_LUA)

pkg_check_modules(MORVANIA_JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
add_library(morvania::jsoncpp ALIAS PkgConfig::MORVANIA_JSONCPP)

pkg_check_modules(MORVANIA_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
add_library(morvania::mpg123 ALIAS PkgConfig::MORVANIA_MPG123)

pkg_check_modules(MORVANIA_FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libswscale libswresample libavutil)
add_library(morvania::ffmpeg ALIAS PkgConfig::MORVANIA_FFMPEG)

pkg_check_modules(MORVANIA_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
add_library(morvania::fontconfig ALIAS PkgConfig::MORVANIA_FONTCONFIG)

pkg_check_modules(MORVANIA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
add_library(morvania::freetype ALIAS PkgConfig::MORVANIA_FREETYPE)

# Zip archives (interface skins) are read in process.
pkg_check_modules(MORVANIA_LIBZIP REQUIRED IMPORTED_TARGET libzip)
add_library(morvania::zip ALIAS PkgConfig::MORVANIA_LIBZIP)

find_package(ZLIB REQUIRED)
add_library(morvania::zlib ALIAS ZLIB::ZLIB)

find_package(PNG REQUIRED)
add_library(morvania::png ALIAS PNG::PNG)

find_package(JPEG REQUIRED)
add_library(morvania::jpeg ALIAS JPEG::JPEG)

find_package(CURL REQUIRED)
add_library(morvania::curl ALIAS CURL::libcurl)

# The HTTP server side of the web services: the demo server's service and the
# loopback service of the tests.
pkg_check_modules(MORVANIA_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(morvania::httplib ALIAS PkgConfig::MORVANIA_HTTPLIB)

# WebKitGTK for the browser helper program. Optional: without it the helper
# is not built and the client runs without an embedded browser.
pkg_check_modules(MORVANIA_WEBKIT IMPORTED_TARGET webkit2gtk-4.1)
if(MORVANIA_WEBKIT_FOUND)
  add_library(morvania::webkit ALIAS PkgConfig::MORVANIA_WEBKIT)
else()
  message(STATUS "WebKitGTK (webkit2gtk-4.1) not found: the browser helper is not built")
endif()

set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
add_library(morvania::opengl INTERFACE IMPORTED)
target_link_libraries(morvania::opengl INTERFACE OpenGL::OpenGL OpenGL::EGL)

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
