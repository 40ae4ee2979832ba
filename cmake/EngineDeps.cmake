# Platform libraries of the engine: SDL2 (window and events), GL ES 3.0 and EGL (drawing,
# offscreen through Mesa's surfaceless platform), FreeType (dynamic fonts), libpng and
# libjpeg-turbo (picture decoding), nlohmann-json (sprite collection indices), libcurl (web
# requests, engine/net). Also copies the
# game's fonts from the system into the build's generated resources (VELMORA_GENERATED_RESOURCES,
# set by the top-level CMakeLists).

find_package(PkgConfig REQUIRED)
pkg_check_modules(VELMORA_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(VELMORA_GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(VELMORA_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(VELMORA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VELMORA_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(VELMORA_JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(VELMORA_CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(nlohmann_json REQUIRED)

target_link_libraries(engine PUBLIC
  PkgConfig::VELMORA_SDL2
  PkgConfig::VELMORA_GLES
  PkgConfig::VELMORA_EGL
  PkgConfig::VELMORA_FREETYPE
  PkgConfig::VELMORA_PNG
  PkgConfig::VELMORA_JPEG
  PkgConfig::VELMORA_CURL
  nlohmann_json::nlohmann_json)


# PT Sans comes from Debian's fonts-paratype; the files are never part of the repository.
find_file(VELMORA_PT_SANS_REGULAR NAMES PTS55F.ttf PATHS /usr/share/fonts/truetype/paratype /usr/share/fonts
          PATH_SUFFIXES truetype/paratype NO_DEFAULT_PATH)
find_file(VELMORA_PT_SANS_BOLD NAMES PTS75F.ttf PATHS /usr/share/fonts/truetype/paratype /usr/share/fonts
          PATH_SUFFIXES truetype/paratype NO_DEFAULT_PATH)
if(VELMORA_PT_SANS_REGULAR AND VELMORA_PT_SANS_BOLD)
  configure_file(${VELMORA_PT_SANS_REGULAR} ${VELMORA_GENERATED_RESOURCES}/Fonts/PT_Sans-Regular.ttf COPYONLY)
  configure_file(${VELMORA_PT_SANS_BOLD} ${VELMORA_GENERATED_RESOURCES}/Fonts/PT_Sans-Bold.ttf COPYONLY)
else()
  message(WARNING "PT Sans (fonts-paratype) not found: the game's fonts will be missing")
endif()
