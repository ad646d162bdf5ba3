corvane_benchmark(scenes ClockSync PhotoInfo MediaPreview platform PkgConfig::TURBOJPEG)
target_compile_definitions(bench_scenes PRIVATE CORVANE_SAMPLES_DIR="${CORVANE_SAMPLES_DIR}" CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
