file(GLOB rename_operation_sources CONFIGURE_DEPENDS ${CORVANE_SOURCE_DIR}/RenameEngine/*.cpp)
list(FILTER rename_operation_sources EXCLUDE REGEX "CameraBodies")
corvane_fuzzer(rename_operation SOURCES ${rename_operation_sources})
