file(GLOB preset_sources CONFIGURE_DEPENDS ${CORVANE_SOURCE_DIR}/RenameEngine/*.cpp)
list(FILTER preset_sources EXCLUDE REGEX "CameraBodies")
corvane_fuzzer(preset SOURCES ${preset_sources})
