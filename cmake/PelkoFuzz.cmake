# pelko_fuzz_target(NAME SOURCES file... [DEPS target...]): the libFuzzer executable fuzz_NAME.
# The fuzz preset instruments every object for coverage and the sanitizers; the targets alone
# link libFuzzer's driver, which brings main().
function(pelko_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
