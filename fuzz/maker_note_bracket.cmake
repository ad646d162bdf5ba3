corvane_fuzzer(maker_note_bracket SOURCES
  ${CORVANE_SOURCE_DIR}/sequences/MakerNoteBracket.cpp
  ${CORVANE_SOURCE_DIR}/sequences/MakerNoteReaders.cpp
  ${CORVANE_SOURCE_DIR}/sequences/TIFF.cpp
  ${CORVANE_SOURCE_DIR}/platform/ByteSource.cpp)
