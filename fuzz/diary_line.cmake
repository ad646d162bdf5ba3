corvane_fuzzer(diary_line SOURCES
  ${CORVANE_SOURCE_DIR}/CullCore/DiaryEntry.cpp
  ${CORVANE_SOURCE_DIR}/CullCore/DiaryLineParser.cpp
  ${CORVANE_SOURCE_DIR}/CullCore/MarksJson.cpp
  ${CORVANE_SOURCE_DIR}/CullCore/Marks.cpp
  ${CORVANE_SOURCE_DIR}/CullCore/FileIdentity.cpp)
