corvane_benchmark(stack_analysis Sequences ClockSync PhotoInfo MediaPreview platform)
target_compile_definitions(bench_stack_analysis PRIVATE CORVANE_SAMPLES_DIR="${CORVANE_SAMPLES_DIR}" CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
