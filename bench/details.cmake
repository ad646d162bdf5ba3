corvane_benchmark(details PhotoInfo platform PkgConfig::EXIV2)
target_compile_definitions(bench_details PRIVATE CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}")
