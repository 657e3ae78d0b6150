# Release 19's own sources, which the release-16 build leaves out; each header lies beside its
# .cpp, a folder ends in "/". They are the formula and defined-object kinds (their codes too) with
# the expression engine and its function table, the defined-object, workbook, multi-cell and batch
# commands, the editor reactor, the host identity set at start-up, and the tests of these.
# Release 16's own sources lie in r16/ folders instead.
set(TALLYVER_R19_ONLY
  ArxUtils/FormulaFunctions.cpp
  ArxUtils/fieldcodes/DefinedObjectCode.cpp
  ArxUtils/fieldcodes/FormulaCode.cpp
  ArxUtils/fieldcodes/ObjectReferenceCode.cpp
  ui-plugin/AsdkEditorReactor.cpp
  ui-plugin/DefineObjectDialog.cpp
  ui-plugin/DefinedObject.cpp
  ui-plugin/DefinedObjectSession.cpp
  ui-plugin/ExcelCellFieldInfo.cpp
  ui-plugin/ExcelCellFieldsWorkbookDialog.cpp
  ui-plugin/HostIdentity.cpp
  ui-plugin/InsertFieldsIntoDrawing.cpp
  ui-plugin/InsertFieldsToDrawingsDialog.cpp
  ui-plugin/MultiCellFields.cpp
  ui-plugin/MultiExcelCellFieldsDialog.cpp
  ui-plugin/SelectionCells.cpp
  ui-plugin/fielddialog/AsdkDefinedObjectOptionDialog.cpp
  ui-plugin/fielddialog/AsdkFormulaOptionDialog.cpp
  ui-plugin/fielddialog/DefinedObjectField.cpp
  ui-plugin/fielddialog/FormulaField.cpp
  ui-plugin/fielddialog/InsertFieldCodeDialog.cpp
  eval-plugin/AsdkDefinedObjectEvaluator.cpp
  eval-plugin/AsdkExprEvaluator.cpp
  eval-plugin/DrawingExpressionContext.cpp
  eval-plugin/expr/

  tests/ArxUtils/fieldcodes/DefinedObjectCodeTest.cpp
  tests/ArxUtils/fieldcodes/FormulaCodeTest.cpp
  tests/ArxUtils/fieldcodes/ObjectReferenceCodeTest.cpp
  tests/eval-plugin/AsdkExprEvaluatorTest.cpp
  tests/eval-plugin/DefinedObjectEvaluatorTest.cpp
  tests/eval-plugin/expr/
  tests/ui-plugin/AsdkEditorReactorTest.cpp
  tests/ui-plugin/DefineObjectDialogTest.cpp
  tests/ui-plugin/DefinedObjectTest.cpp
  tests/ui-plugin/DefinedObjectValueTest.cpp
  tests/ui-plugin/HostIdentityTest.cpp
  tests/ui-plugin/InsertFieldsIntoDrawingTest.cpp
  tests/ui-plugin/InsertFieldsToDrawingsDialogTest.cpp
  tests/ui-plugin/MultiCellFieldsCommandTest.cpp
  tests/ui-plugin/MultiCellFieldsTest.cpp
  tests/ui-plugin/WorkbooksManagerTest.cpp
  tests/ui-plugin/fielddialog/DefinedObjectPageTest.cpp
  tests/ui-plugin/fielddialog/FormulaPageTest.cpp
  tests/fuzz/formula.cpp)
# A file renamed or removed stops the configuration until the list follows it, so that release 16
# never builds one under a new name.
foreach(path ${TALLYVER_R19_ONLY})
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${path})
    message(FATAL_ERROR "TALLYVER_R19_ONLY names ${path}, which is not in the tree")
  endif()
endforeach()

# Keeps in the list variable `var` only the sources that release `rel` builds: release 19 leaves
# out every r16/ folder, release 16 what TALLYVER_R19_ONLY names.
function(release_sources var rel)
  set(kept)
  foreach(src ${${var}})
    string(REPLACE "${CMAKE_SOURCE_DIR}/" "" path "${src}")
    set(keep TRUE)
    if(rel STREQUAL "r16")
      foreach(own ${TALLYVER_R19_ONLY})
        string(FIND "${path}" "${own}" at)
        if(at EQUAL 0)
          set(keep FALSE)
        endif()
      endforeach()
    elseif(path MATCHES "(^|/)r16/")
      set(keep FALSE)
    endif()
    if(keep)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# Every target of one host release. Release 19 is the wide-character build,
# release 16 the multi-byte build (TALLYVER_R16).
function(tallyver_release rel defs)
  set(out ${CMAKE_BINARY_DIR}/${rel})
  set(plugdir ${out}/plugins)
  # The host's own release switch is public (its SDK headers differ by release); the product's
  # TALLYVER_R16 is the plug-ins' (and their tests') own.
  if(defs MATCHES "TALLYVER_R16")
    set(host_defs CADHOST_RELEASE_16)
    set(product_defs TALLYVER_R16)
  else()
    set(host_defs UNICODE _UNICODE)
    set(product_defs)
  endif()

  # The stand-in host: a shared library the plug-ins link against, as against the host's exports.
  glob_sources(host_src host)
  list(FILTER host_src EXCLUDE REGEX "/host/shell/")
  add_library(cadhost_${rel} SHARED ${host_src})
  set_target_properties(cadhost_${rel} PROPERTIES OUTPUT_NAME cadhost LIBRARY_OUTPUT_DIRECTORY ${out})
  target_include_directories(cadhost_${rel} PUBLIC ${HOST_INCLUDE_DIRS} PRIVATE ${HOST_PRIVATE_INCLUDE_DIRS})
  target_compile_definitions(cadhost_${rel} PUBLIC ${host_defs} PRIVATE ${STANDIN_OWN_DEFS})
  # Calls inside the host library go straight to their functions, as inside a Windows DLL: only
  # the plug-ins' calls into it pass through an import table.
  target_compile_options(cadhost_${rel} PRIVATE -fno-semantic-interposition)
  target_link_options(cadhost_${rel} PRIVATE -Wl,-Bsymbolic-functions)
  target_link_libraries(cadhost_${rel} PUBLIC ${CMAKE_DL_LIBS} PRIVATE nlohmann_json::nlohmann_json pugixml::pugixml PkgConfig::LIBZIP)
  # MFC's internet classes speak HTTP through libcurl.
  target_link_libraries(cadhost_${rel} PRIVATE CURL::libcurl)
  # The host's own resource scripts lie beside the host library.
  file(GLOB host_rc CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/resources/*)
  foreach(rc ${host_rc})
    get_filename_component(rc_name ${rc} NAME)
    add_custom_command(TARGET cadhost_${rel} POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different ${rc} ${out}/${rc_name})
  endforeach()

  # The shell's script lines: the reader and the lines that answer the stand-in's dialogs, message
  # boxes, file dialogs, menus and folder browser, shared by cadhost, the host tests and the fuzz
  # targets.
  glob_sources(shell_src host/shell)
  list(REMOVE_ITEM shell_src ${CMAKE_SOURCE_DIR}/host/shell/main.cpp)
  add_library(cadshell_${rel} STATIC ${shell_src})
  target_include_directories(cadshell_${rel} PUBLIC ${CMAKE_SOURCE_DIR}/host/shell PRIVATE ${HOST_PRIVATE_INCLUDE_DIRS})
  target_compile_definitions(cadshell_${rel} PRIVATE ${STANDIN_OWN_DEFS})
  target_link_libraries(cadshell_${rel} PUBLIC cadhost_${rel})

  add_executable(cadhost_exe_${rel} ${CMAKE_SOURCE_DIR}/host/shell/main.cpp)
  set_target_properties(cadhost_exe_${rel} PROPERTIES OUTPUT_NAME cadhost RUNTIME_OUTPUT_DIRECTORY ${out}
    BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
  target_include_directories(cadhost_exe_${rel} PRIVATE ${HOST_PRIVATE_INCLUDE_DIRS})
  target_compile_definitions(cadhost_exe_${rel} PRIVATE ${STANDIN_OWN_DEFS})
  target_link_libraries(cadhost_exe_${rel} PRIVATE cadshell_${rel} cadhost_${rel})

  # Product code: object libraries, so that unit tests link the code directly. The product calls
  # std::min and std::max: its build keeps the Windows headers' macros of those names away.
  list(APPEND product_defs NOMINMAX)
  set(product_opts -fvisibility=hidden -fvisibility-inlines-hidden -Wshadow)
  glob_sources(arxutils_src ArxUtils)
  release_sources(arxutils_src ${rel})
  add_library(arxutils_${rel} OBJECT ${arxutils_src})
  target_include_directories(arxutils_${rel} PUBLIC ${CMAKE_SOURCE_DIR}/ArxUtils)
  target_compile_options(arxutils_${rel} PRIVATE ${product_opts})
  target_compile_definitions(arxutils_${rel} PUBLIC ${product_defs})
  target_link_libraries(arxutils_${rel} PUBLIC cadhost_${rel})

  glob_sources(ui_src ui-plugin)
  release_sources(ui_src ${rel})
  add_library(ui_${rel} OBJECT ${ui_src})
  target_include_directories(ui_${rel} PUBLIC ${CMAKE_SOURCE_DIR}/ui-plugin ${CMAKE_SOURCE_DIR}/ui-plugin/fielddialog
    ${CMAKE_SOURCE_DIR}/resources)
  target_compile_options(ui_${rel} PRIVATE ${product_opts})
  target_compile_definitions(ui_${rel} PUBLIC ${product_defs})
  target_link_libraries(ui_${rel} PUBLIC arxutils_${rel})

  glob_sources(eval_src eval-plugin)
  release_sources(eval_src ${rel})
  add_library(eval_${rel} OBJECT ${eval_src})
  target_include_directories(eval_${rel} PUBLIC ${CMAKE_SOURCE_DIR}/eval-plugin ${CMAKE_SOURCE_DIR}/eval-plugin/expr)
  target_compile_options(eval_${rel} PRIVATE ${product_opts})
  target_compile_definitions(eval_${rel} PUBLIC ${product_defs})
  target_link_libraries(eval_${rel} PUBLIC arxutils_${rel})

  # The two plug-ins, named as the host expects. TallyverEval binds to the one loaded Tallyver
  # through its soname, so both share one table-edit state and one session list.
  add_library(Tallyver_${rel} SHARED $<TARGET_OBJECTS:ui_${rel}> $<TARGET_OBJECTS:arxutils_${rel}>)
  # The evaluation plug-in links the services by this module name.
  if(defs MATCHES "TALLYVER_R16")
    set(service_module Tallyver.mnl)
  else()
    set(service_module Tallyver.mnc)
  endif()
  set_target_properties(Tallyver_${rel} PROPERTIES OUTPUT_NAME Tallyver PREFIX "" SUFFIX ".arx"
    LIBRARY_OUTPUT_DIRECTORY ${plugdir} NO_SONAME ON)
  target_link_options(Tallyver_${rel} PRIVATE -Wl,-soname,${service_module})
  # The menu files and the resource scripts (read as a Windows build compiles them) ship beside
  # the plug-ins.
  file(GLOB menu_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.cuix ${CMAKE_SOURCE_DIR}/resources/*.rc ${CMAKE_SOURCE_DIR}/resources/*.htm
    ${CMAKE_SOURCE_DIR}/resources/*.h)
  if("TALLYVER_R16" IN_LIST defs)
    # The release-16 plug-in is English only.
    list(FILTER menu_files EXCLUDE REGEX "\\.jpn\\.rc$")
  endif()
  foreach(menu ${menu_files})
    get_filename_component(menu_name ${menu} NAME)
    add_custom_command(TARGET Tallyver_${rel} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${menu} ${plugdir}/${menu_name})
  endforeach()
  target_link_libraries(Tallyver_${rel} PRIVATE cadhost_${rel})
  add_library(TallyverEval_${rel} SHARED $<TARGET_OBJECTS:eval_${rel}> $<TARGET_OBJECTS:arxutils_${rel}>)
  set_target_properties(TallyverEval_${rel} PROPERTIES OUTPUT_NAME TallyverEval PREFIX "" SUFFIX ".dbx"
    LIBRARY_OUTPUT_DIRECTORY ${plugdir} BUILD_RPATH "$ORIGIN;${out}")
  target_link_libraries(TallyverEval_${rel} PRIVATE Tallyver_${rel} cadhost_${rel})
  add_dependencies(cadhost_exe_${rel} TallyverEval_${rel})

  if(TALLYVER_TESTS)
    set(test_support ${CMAKE_SOURCE_DIR}/tests/support)
    foreach(suite host ui eval)
      if(suite STREQUAL "host")
        glob_sources(t_src tests/host)
        set(t_libs cadshell_${rel})
      elseif(suite STREQUAL "ui")
        glob_sources(t_src tests/ui-plugin tests/ArxUtils)
        # An object library's objects join only the targets that link it directly: each suite links
        # its plug-in's library and ArxUtils'.
        set(t_libs ui_${rel} arxutils_${rel})
      else()
        glob_sources(t_src tests/eval-plugin)
        set(t_libs eval_${rel} arxutils_${rel})
      endif()
      release_sources(t_src ${rel})
      glob_sources(s_src tests/support)
      add_executable(tests_${suite}_${rel} ${t_src} ${s_src})
      set_target_properties(tests_${suite}_${rel} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out}/tests BUILD_RPATH "${out}")
      target_include_directories(tests_${suite}_${rel} PRIVATE ${test_support} ${HOST_PRIVATE_INCLUDE_DIRS}
        ${CMAKE_SOURCE_DIR}/host/shell)
      target_link_libraries(tests_${suite}_${rel} PRIVATE ${t_libs} cadhost_${rel} GTest::gtest GTest::gmock GTest::gtest_main
        nlohmann_json::nlohmann_json Threads::Threads)
      target_compile_definitions(tests_${suite}_${rel} PRIVATE TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}/tests"
        TEST_PLUGIN_DIR="${plugdir}" ${product_defs} ${STANDIN_OWN_DEFS})
      # The workbook reader's tests write packages of their own making.
      if(suite STREQUAL "host")
        target_link_libraries(tests_${suite}_${rel} PRIVATE PkgConfig::LIBZIP)
      endif()
      # In a shuffled order, so that a test that passes only after another fails; the output
      # starts with the seed (--gtest_random_seed=N repeats the order; GTEST_RANDOM_SEED sets it).
      add_test(NAME ${suite}_${rel} COMMAND tests_${suite}_${rel} --gtest_shuffle)
      # A suite runs in minutes at most (longer under the sanitizers); a hang (say, a
      # walk gone exponential) fails instead of stalling CI.
      if(TALLYVER_SANITIZE)
        set_tests_properties(${suite}_${rel} PROPERTIES TIMEOUT 900)
      else()
        set_tests_properties(${suite}_${rel} PROPERTIES TIMEOUT 300)
      endif()
    endforeach()

    # Product code reaches the stand-in only through its SDK-shaped headers: the compiler's
    # dependency output of every product object must name no private host header.
    add_test(NAME private_headers_${rel}
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
        "-DPUBLIC_DIRS=${HOST_INCLUDE_DIRS}" "-DTARGETS=arxutils_${rel};ui_${rel};eval_${rel}"
        -DPLATFORM_HEADERS=${CMAKE_SOURCE_DIR}/tests/platform_headers.txt
        "-DPRODUCT_DIRS=${CMAKE_SOURCE_DIR}/ArxUtils;${CMAKE_SOURCE_DIR}/ui-plugin;${CMAKE_SOURCE_DIR}/eval-plugin"
        -P ${CMAKE_SOURCE_DIR}/tests/check_private_headers.cmake)

    # Each release's plug-ins hold only that release's code: release 16's none of release 19's own.
    add_test(NAME release_symbols_${rel}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DRELEASE=${rel}
        "-DMODULES=$<TARGET_FILE:Tallyver_${rel}>;$<TARGET_FILE:TallyverEval_${rel}>"
        -P ${CMAKE_SOURCE_DIR}/tests/check_release_symbols.cmake)

    # Block count fields typed into text over a generated drawing, each value checked against a
    # count the test computes itself.
    if(PYTHON3)
      add_test(NAME blockcount_brute_${rel}
        COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tests/blockcount-brute/check.py $<TARGET_FILE:cadhost_exe_${rel}> ${rel})
      set_tests_properties(blockcount_brute_${rel} PROPERTIES TIMEOUT 300)
      # The README's examples, taken from its text and run as written.
      add_test(NAME readme_examples_${rel}
        COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tests/readme/run_examples.py $<TARGET_FILE:cadhost_exe_${rel}> ${rel}
          ${CMAKE_SOURCE_DIR}/README.md)
      set_tests_properties(readme_examples_${rel} PROPERTIES TIMEOUT 300)
    endif()

    tallyver_fuzz_targets(${rel} ${plugdir})

    # End-to-end: cadhost runs each script under tests/e2e/<name>/ and its transcript is compared.
    # A folder's "only" file names the releases it runs in; it gets no entry for the others.
    file(GLOB e2e_dirs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*)
    # A new or changed "only" file configures again.
    file(GLOB e2e_only CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*/only)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${e2e_only})
    foreach(dir ${e2e_dirs})
      if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/script.scr)
        get_filename_component(name ${dir} NAME)
        set(runs_here TRUE)
        if(EXISTS ${dir}/only)
          file(READ ${dir}/only only_text)
          string(REGEX MATCHALL "[A-Za-z0-9]+" only_releases "${only_text}")
          if(NOT rel IN_LIST only_releases)
            set(runs_here FALSE)
          endif()
        endif()
        if(runs_here)
          add_test(NAME e2e_${name}_${rel}
            COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/run.sh $<TARGET_FILE:cadhost_exe_${rel}> ${dir} ${rel})
        endif()
      endif()
    endforeach()
  endif()
endfunction()
