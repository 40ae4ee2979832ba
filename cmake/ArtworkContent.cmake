# The game's artworks, made at build time and never committed: tools/artgen renders colour
# emoji from Debian's fonts-noto-color-emoji and a few pictures drawn in code into artwork
# meshes (".mesh" files under the generated resources, "Artworks/<name>"), then writes the
# "guids" map of every resource file into the build's streaming-assets folder, which the
# engine reads as its streaming assets.
set(VELMORA_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/assets/StreamingAssets")
target_compile_definitions(engine PUBLIC VELMORA_STREAMING_ASSETS="${VELMORA_STREAMING_ASSETS}")

find_file(VELMORA_EMOJI_FONT NAMES NotoColorEmoji.ttf PATHS /usr/share/fonts/truetype/noto /usr/share/fonts
          PATH_SUFFIXES truetype/noto NO_DEFAULT_PATH)
if(NOT VELMORA_EMOJI_FONT)
  message(WARNING "Noto Color Emoji (fonts-noto-color-emoji) not found: the game's artworks will be missing")
  return()
endif()

add_executable(velmora_artgen tools/artgen/ArtworkGenerator.cpp engine/resources/MeshAssetFormat.cpp)
target_include_directories(velmora_artgen PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tools/artgen)
target_link_libraries(velmora_artgen PRIVATE PkgConfig::VELMORA_FREETYPE)

file(GLOB_RECURSE VELMORA_AUTHORED_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Resources/*)
set(VELMORA_ARTWORKS_STAMP ${CMAKE_BINARY_DIR}/artworks.stamp)
add_custom_command(
  OUTPUT ${VELMORA_ARTWORKS_STAMP} ${VELMORA_STREAMING_ASSETS}/guids
  COMMAND velmora_artgen --font ${VELMORA_EMOJI_FONT} --resources ${VELMORA_GENERATED_RESOURCES}
          --sources ${CMAKE_SOURCE_DIR}/assets/Resources --streaming ${VELMORA_STREAMING_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${VELMORA_ARTWORKS_STAMP}
  DEPENDS velmora_artgen ${VELMORA_AUTHORED_RESOURCES}
  COMMENT "Generating the game's artworks and the GUID map"
  VERBATIM)
add_custom_target(velmora_artworks ALL DEPENDS ${VELMORA_ARTWORKS_STAMP})
# The GUID map lists the generated sounds as well.
if(TARGET velmora_sounds)
  add_dependencies(velmora_artworks velmora_sounds)
endif()
add_dependencies(velmora_game velmora_artworks)
