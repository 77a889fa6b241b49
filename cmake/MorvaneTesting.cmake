# morvane_add_tests(<name> SOURCES <files...> LIBS <targets...> [GUI | JOURNEY])
#
# One GoogleTest executable per folder. Test binaries live in tests/ of the
# build tree, away from the installation mirror in bin/. Each test gets:
#   TEST_DATA_DIR     the folder's tests/data
#   SHARED_TESTDATA_DIR  ../shared/testdata (real files of other programs)
#   TESTSUPPORT_DATA_DIR testsupport/data (models of our own that several folders draw)
#   MORVANE_BIN_DIR   where the programs and libraries are built
#   SCREENSHOT_DIR    build/screenshots, where gui tests keep their pictures
# and testsupport/ (ScratchFolder, byte-exact file helpers) on the include path.
# GUI marks tests that need a display; scripts/test runs them under xvfb-run.
# JOURNEY marks tests that start their own X server and window manager: they
# are labelled "gui-journey" (so "-L gui" still lists every display test) and
# scripts/test runs them side by side.
add_library(morvane_test_support INTERFACE)
target_include_directories(morvane_test_support INTERFACE ${PROJECT_SOURCE_DIR}/testsupport/include)

function(morvane_add_tests name)
  cmake_parse_arguments(T "GUI;JOURNEY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock morvane_test_support ${T_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    SHARED_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata"
    TESTSUPPORT_DATA_DIR="${PROJECT_SOURCE_DIR}/testsupport/data"
    MORVANE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  if(T_JOURNEY)
    set(labels gui-journey)
  elseif(T_GUI)
    set(labels gui)
  else()
    set(labels unit)
  endif()
  # NO_PRETTY_VALUES: a parameterised test keeps the name its generator
  # gives, without the printed parameter appended.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${labels})
endfunction()

# morvane_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# Benchmarks are plain programs under bench/; scripts/bench runs them all.
function(morvane_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/support)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
    BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
endfunction()
