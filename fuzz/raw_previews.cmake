set(raw_previews_sources
  ${CORVANE_SOURCE_DIR}/MediaPreview/EmbeddedPreviews.cpp
  ${CORVANE_SOURCE_DIR}/MediaPreview/RawContainers.cpp
  ${CORVANE_SOURCE_DIR}/MediaPreview/PreviewError.cpp
  ${CORVANE_SOURCE_DIR}/platform/ByteSource.cpp
  ${CORVANE_SOURCE_DIR}/platform/Exif.cpp)
corvane_fuzzer(raw_previews SOURCES ${raw_previews_sources})

# Seeds made at build time: synthesized containers and the heads of the real camera files.
add_executable(raw_previews_seeds ${CORVANE_SOURCE_DIR}/fuzz/raw_previews_seeds.cpp
  ${CORVANE_SOURCE_DIR}/MediaPreview/tests/ContainerBuilder.cpp ${raw_previews_sources})
target_include_directories(raw_previews_seeds PRIVATE ${CORVANE_SOURCE_DIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/seeds_raw_previews.stamp
  COMMAND raw_previews_seeds ${CMAKE_BINARY_DIR}/seeds_raw_previews ${CORVANE_SOURCE_DIR}/../shared/samples
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/seeds_raw_previews.stamp
  DEPENDS raw_previews_seeds)
add_custom_target(raw_previews_seed_corpus ALL DEPENDS ${CMAKE_BINARY_DIR}/seeds_raw_previews.stamp)
