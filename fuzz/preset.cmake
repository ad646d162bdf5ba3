corvane_fuzzer(preset LIBS fuzz_rename)
