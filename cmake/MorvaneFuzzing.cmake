# Fuzz targets (libFuzzer), built only with -DMORVANE_FUZZ=ON and clang
# (scripts/fuzz does that in build-fuzz/).
#
# morvane_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> SEEDS <folders...>)
# SEEDS are read in place at run time (fixtures, ../shared/testdata/real);
# scripts/fuzz keeps the growing corpus in build-fuzz/corpus/<name>.
if(MORVANE_FUZZ)
  add_custom_target(fuzzers)
endif()

function(morvane_add_fuzzer name)
  if(NOT MORVANE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;SEEDS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
    BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  string(REPLACE ";" "\n" seed_lines "${F_SEEDS}")
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds "${seed_lines}\n")
  add_dependencies(fuzzers ${name})
endfunction()
