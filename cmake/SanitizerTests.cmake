# The sanitizer run: one test program of the Qt-free modules' tests that involve threads or the
# lifetime of owners (executors, the task pool, dispatchers, loaders, the preview cache, the sidecar
# writer, the diary, settings, the crash context), stress tests included. Configured by
# scripts/sanitizer-tests with CORVANE_SANITIZE (the -fsanitize= list) in a build folder of its own;
# only this target and the libraries it links are built there.
set(CORVANE_SANITIZER_TEST_SOURCES
  platform/tests/ConcurrencyTest.cpp
  platform/tests/SubscriptionTest.cpp
  platform/tests/SettingsTest.cpp
  platform/tests/MountWatcherTest.cpp
  platform/tests/ProcessTest.cpp
  CullCore/tests/CullDiaryTest.cpp
  CullCore/tests/CullStoreTest.cpp
  CullCore/tests/DiaryLifetimeTest.cpp
  MediaPreview/tests/PrefetcherTest.cpp
  MediaPreview/tests/ThumbnailLoaderTest.cpp
  MediaPreview/tests/PreviewCacheTest.cpp
  MediaPreview/tests/LifetimeStressTest.cpp
  MediaPreview/tests/FolderLoadLifetimeTest.cpp
  sidecars/tests/SidecarWriterTest.cpp
  diagnostics/tests/CrashContextTest.cpp
  diagnostics/tests/CrashWatchTest.cpp
  diagnostics/tests/ChildProcess.cpp
  diagnostics/tests/EventLogTest.cpp)
list(TRANSFORM CORVANE_SANITIZER_TEST_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
add_executable(sanitizer_tests EXCLUDE_FROM_ALL ${CORVANE_SANITIZER_TEST_SOURCES})
target_link_libraries(sanitizer_tests PRIVATE platform CullCore MediaPreview sidecars diagnostics testsupport
  PkgConfig::TURBOJPEG GTest::gtest GTest::gmock)
corvane_unity_tests(sanitizer_tests)
# One batch, so that the tests run in the order listed: the ones that fork come before any test
# starts the shared background pool, as ThreadSanitizer cannot follow a fork of a threaded process.
set_target_properties(sanitizer_tests PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
target_compile_definitions(sanitizer_tests PRIVATE
  CORVANE_SAMPLES_DIR="${CORVANE_SAMPLES_DIR}"
  CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}"
  CORVANE_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
