corvane_benchmark(viewer_latency TessoraApp)
target_compile_definitions(bench_viewer_latency PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
