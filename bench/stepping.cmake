corvane_benchmark(stepping MediaPreview platform)
target_compile_definitions(bench_stepping PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
