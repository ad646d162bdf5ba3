corvane_benchmark(folder_open TessoraApp)
target_compile_definitions(bench_folder_open PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
