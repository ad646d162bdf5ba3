# The whole window on a virtual X display: key → photo on screen at 8 keys a second with the
# inspector shown and hidden, measured from outside the program. Run by hand:
#   build/bench/window_stepping [ROUNDS]
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/window_stepping.sh.in ${CMAKE_CURRENT_BINARY_DIR}/window_stepping.sh.tool @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/window_stepping INPUT ${CMAKE_CURRENT_BINARY_DIR}/window_stepping.sh.tool
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
add_custom_target(bench_window_stepping DEPENDS corvane-tessora)
add_dependencies(benchmarks bench_window_stepping)
