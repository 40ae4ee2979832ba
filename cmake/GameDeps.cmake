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
