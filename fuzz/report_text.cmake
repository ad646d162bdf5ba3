corvane_fuzzer(report_text SOURCES
  ${CORVANE_SOURCE_DIR}/diagnostics/BetaReport.cpp
  ${CORVANE_SOURCE_DIR}/platform/Settings.cpp)
