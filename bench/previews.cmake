corvane_benchmark(previews MediaPreview platform PkgConfig::TURBOJPEG PkgConfig::LIBHEIF)
target_compile_definitions(bench_previews PRIVATE CORVANE_SAMPLES_DIR="${CORVANE_SAMPLES_DIR}")
