corvane_fuzzer(camera_bodies_json SOURCES
  ${CORVANE_SOURCE_DIR}/RenameEngine/CameraBodies.cpp
  ${CORVANE_SOURCE_DIR}/RenameEngine/CameraBodiesJson.cpp
  ${CORVANE_SOURCE_DIR}/RenameEngine/FileName.cpp
  ${CORVANE_SOURCE_DIR}/RenameEngine/FileKind.cpp
  ${CORVANE_SOURCE_DIR}/RenameEngine/MetadataKey.cpp
  ${CORVANE_SOURCE_DIR}/RenameEngine/MetadataValue.cpp
  ${CORVANE_SOURCE_DIR}/RenameEngine/NameText.cpp
  ${CORVANE_SOURCE_DIR}/RenameEngine/RenameSubject.cpp)
