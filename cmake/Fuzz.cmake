# Fuzz targets: every tests/fuzz/NAME.cpp defines LLVMFuzzerTestOneInput and becomes
# fuzz_NAME_<release> (in the releases that have the code it fuzzes), with its seeds in
# tests/fuzz/corpus/NAME/. With clang's libFuzzer (the
# sanitizer build) the targets are coverage-guided; otherwise they link a driver that replays
# the seeds and mutates them at random, so the same targets run either way.

# Seconds each target fuzzes under ctest; 0 replays the seeds (and regression inputs) only.
set(TALLYVER_FUZZ_SECONDS 0 CACHE STRING "Seconds each fuzz target runs under ctest (0: seeds only)")
# The releases whose targets fuzz that long; the others' targets replay their seeds only.
set(TALLYVER_FUZZ_RELEASES "r19;r16" CACHE STRING "Releases whose fuzz targets fuzz under ctest")

set(TALLYVER_LIBFUZZER OFF)
if(TALLYVER_SANITIZE)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
  ]] TALLYVER_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(TALLYVER_HAVE_LIBFUZZER)
    set(TALLYVER_LIBFUZZER ON)
    # Coverage for the fuzzer in every object, the plug-ins and the host included.
    add_compile_options(-fsanitize=fuzzer-no-link)
  else()
    message(STATUS "No libFuzzer with this compiler: fuzz targets use the random driver")
  endif()
endif()

file(GLOB fuzz_target_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)

# The fuzz targets of one release; called by tallyver_release.
function(tallyver_fuzz_targets rel plugdir)
  set(sources ${fuzz_target_sources})
  release_sources(sources ${rel})
  set(support ${CMAKE_SOURCE_DIR}/tests/fuzz/driver/FuzzSupport.cpp)
  if(NOT TALLYVER_LIBFUZZER)
    list(APPEND support ${CMAKE_SOURCE_DIR}/tests/fuzz/driver/StandaloneMain.cpp)
  endif()
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    set(target fuzz_${name}_${rel})
    add_executable(${target} ${src} ${support})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME fuzz_${name} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${rel}/fuzz
      BUILD_RPATH "${CMAKE_BINARY_DIR}/${rel}")
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz ${HOST_PRIVATE_INCLUDE_DIRS})
    target_compile_definitions(${target} PRIVATE FUZZ_PLUGIN_DIR="${plugdir}" ${STANDIN_OWN_DEFS})
    target_link_libraries(${target} PRIVATE arxutils_${rel} cadhost_${rel})
    if(name STREQUAL "formula")
      # The expression engine alone: the evaluators beside it call the UI plug-in's services.
      glob_sources(expr_src eval-plugin/expr)
      add_library(fuzzexpr_${rel} OBJECT ${expr_src})
      target_include_directories(fuzzexpr_${rel} PUBLIC ${CMAKE_SOURCE_DIR}/eval-plugin/expr)
      target_link_libraries(fuzzexpr_${rel} PUBLIC arxutils_${rel})
      target_link_libraries(${target} PRIVATE fuzzexpr_${rel})
    endif()
    if(TALLYVER_LIBFUZZER)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    endif()
    # The script target loads the plug-ins and reads its input as cadhost reads a script.
    add_dependencies(${target} TallyverEval_${rel})
    if(name STREQUAL "script")
      target_link_libraries(${target} PRIVATE cadshell_${rel})
    endif()
    set(seconds 0)
    if(rel IN_LIST TALLYVER_FUZZ_RELEASES)
      set(seconds ${TALLYVER_FUZZ_SECONDS})
    endif()
    add_test(NAME fuzz_${name}_${rel}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run.sh $<TARGET_FILE:${target}>
        ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name} ${seconds} ${CMAKE_BINARY_DIR}/fuzz-artifacts/${name}_${rel})
    math(EXPR limit "${seconds} + 300")
    set_tests_properties(fuzz_${name}_${rel} PROPERTIES TIMEOUT ${limit} LABELS fuzz)
  endforeach()
endfunction()
