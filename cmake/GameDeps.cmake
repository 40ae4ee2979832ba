# Libraries of the game layer (velmora_game) beyond those it gets from the layers below.

# --- The UI widgets' sprites: drawn at build time by tools/gen_sprites.py (python3, standard
# library only) into the generated resources folder as the collection "Sprites/UIWidgets",
# never committed.
set(VELMORA_SPRITE_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_sprites.py)
set(VELMORA_SPRITE_FILES ${VELMORA_GENERATED_RESOURCES}/Sprites/UIWidgets.png ${VELMORA_GENERATED_RESOURCES}/Sprites/UIWidgets.json)
add_custom_command(
  OUTPUT ${VELMORA_SPRITE_FILES}
  COMMAND ${Python3_EXECUTABLE} ${VELMORA_SPRITE_GENERATOR} ${VELMORA_GENERATED_RESOURCES}
  DEPENDS ${VELMORA_SPRITE_GENERATOR}
  COMMENT "Drawing the UI widgets' sprites"
  VERBATIM)
add_custom_target(velmora_sprites ALL DEPENDS ${VELMORA_SPRITE_FILES})
add_dependencies(velmora_game velmora_sprites)

# --- CGAL's Delaunay triangulation (libcgal-dev: header-only, with GMP and MPFR behind its
# exact predicates) serves the photo generator through artworks/photo/DelaunayTriangulation.cpp
# alone. CGAL is slow to compile and brings its own floating-point flags, so that one file is
# its own library with CGAL's settings, and nothing else of the game sees them.
# GMP's C++ classes (libgmpxx) are built against libstdc++, so CGAL keeps to GMP's C interface,
# which serves the libc++ build too; Boost 1.74, which CGAL includes, still names the
# std::unary_function that libc++ drops in C++20 unless asked to keep it.
set(CGAL_DO_NOT_WARN_ABOUT_CMAKE_BUILD_TYPE TRUE)
set(CGAL_WITH_GMPXX OFF)
find_package(CGAL REQUIRED)
# That file (VELMORA_DELAUNAY_SOURCE) is left out of velmora_game by the top-level CMakeLists.
add_library(velmora_delaunay STATIC ${CMAKE_SOURCE_DIR}/${VELMORA_DELAUNAY_SOURCE})
target_link_libraries(velmora_delaunay PUBLIC engine PRIVATE CGAL::CGAL)
target_compile_definitions(velmora_delaunay PRIVATE _LIBCPP_ENABLE_CXX17_REMOVED_UNARY_BINARY_FUNCTION)
target_link_libraries(velmora_game PUBLIC velmora_delaunay)

# --- The loading pictures ("Textures/Loader/loader_{W}x{H}.png" in the streaming-assets folder,
# one per common phone size) and the title page's sprites (the collection "Sprites/Splash"):
# drawn at build time by tools/gen_loaders.py (python3, standard library only), never committed.
set(VELMORA_LOADER_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_loaders.py)
execute_process(COMMAND ${Python3_EXECUTABLE} ${VELMORA_LOADER_GENERATOR} --list
                OUTPUT_VARIABLE VELMORA_LOADER_LIST RESULT_VARIABLE VELMORA_LOADER_LIST_RESULT
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT VELMORA_LOADER_LIST_RESULT EQUAL 0)
  message(FATAL_ERROR "tools/gen_loaders.py --list failed")
endif()
string(REPLACE "\n" ";" VELMORA_LOADER_LIST "${VELMORA_LOADER_LIST}")
set(VELMORA_LOADER_FILES)
foreach(entry ${VELMORA_LOADER_LIST})
  string(REGEX REPLACE "^streaming:" "${VELMORA_GENERATED_ASSETS}/StreamingAssets/" entry "${entry}")
  string(REGEX REPLACE "^resources:" "${VELMORA_GENERATED_RESOURCES}/" entry "${entry}")
  list(APPEND VELMORA_LOADER_FILES ${entry})
endforeach()
add_custom_command(
  OUTPUT ${VELMORA_LOADER_FILES}
  COMMAND ${Python3_EXECUTABLE} ${VELMORA_LOADER_GENERATOR} ${VELMORA_GENERATED_ASSETS}/StreamingAssets
          ${VELMORA_GENERATED_RESOURCES}
  DEPENDS ${VELMORA_LOADER_GENERATOR}
  COMMENT "Drawing the loading pictures and the title page's sprites"
  VERBATIM)
add_custom_target(velmora_loaders ALL DEPENDS ${VELMORA_LOADER_FILES})
add_dependencies(velmora_game velmora_loaders)
