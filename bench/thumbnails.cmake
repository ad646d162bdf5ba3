corvane_benchmark(thumbnails MediaPreview platform)
target_compile_definitions(bench_thumbnails PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
