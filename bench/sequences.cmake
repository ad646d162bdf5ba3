corvane_benchmark(sequences Sequences MediaPreview platform)
target_compile_definitions(bench_sequences PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
