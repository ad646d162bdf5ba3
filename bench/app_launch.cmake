corvane_benchmark(app_launch TessoraApp)
target_compile_definitions(bench_app_launch PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
