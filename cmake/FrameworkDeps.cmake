# Libraries of the framework layer: libbson writes and reads the storage files' BSON documents
# (int32, int64 and UTC date-times as declared); nlohmann-json (through the engine) serves
# the JSON object serializer; pugixml reads and writes the older file store's XML content.

find_package(PkgConfig REQUIRED)
pkg_check_modules(VELMORA_BSON REQUIRED IMPORTED_TARGET libbson-1.0)
target_link_libraries(velmora_framework PUBLIC PkgConfig::VELMORA_BSON)
find_package(pugixml REQUIRED)
target_link_libraries(velmora_framework PUBLIC pugixml::pugixml)

# --- The game's sound clips: made at build time by tools/gen_sounds.py (python3, standard
# library only) into the generated resources folder, never committed, which is one of the
# asset roots.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VELMORA_SOUND_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_sounds.py)
execute_process(COMMAND ${Python3_EXECUTABLE} ${VELMORA_SOUND_GENERATOR} --list
                OUTPUT_VARIABLE VELMORA_SOUND_LIST OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE VELMORA_SOUND_LIST_RESULT)
if(NOT VELMORA_SOUND_LIST_RESULT EQUAL 0)
  message(FATAL_ERROR "tools/gen_sounds.py --list failed")
endif()
string(REPLACE "\n" ";" VELMORA_SOUND_LIST "${VELMORA_SOUND_LIST}")
set(VELMORA_SOUND_FILES)
foreach(sound ${VELMORA_SOUND_LIST})
  list(APPEND VELMORA_SOUND_FILES ${VELMORA_GENERATED_RESOURCES}/Audio/${sound})
endforeach()
add_custom_command(
  OUTPUT ${VELMORA_SOUND_FILES}
  COMMAND ${Python3_EXECUTABLE} ${VELMORA_SOUND_GENERATOR} ${VELMORA_GENERATED_RESOURCES}/Audio
  DEPENDS ${VELMORA_SOUND_GENERATOR}
  COMMENT "Generating the game's sound clips"
  VERBATIM)
add_custom_target(velmora_sounds ALL DEPENDS ${VELMORA_SOUND_FILES})
add_dependencies(velmora_framework velmora_sounds)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_SOUND_GENERATOR})
