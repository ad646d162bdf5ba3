corvane_benchmark(grid_scroll TessoraApp)
target_compile_definitions(bench_grid_scroll PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
