# Reads the symbols the plug-in MODULES of one release define (NM -C --defined-only) and looks for
# release 19's own code by one name for each part of it. RELEASE r16: the modules must hold none of
# the names. RELEASE r19: they must hold every one, which shows that the names still name code.
set(release19_names
  "CExpressionEngine::"                # the expression engine
  "ExpressionFunctionTable"            # its function table
  "AsdkExprEvaluator::"                # the formula kind
  "CDrawingExpressionContext::"
  "AsdkFormulaOptionDialog::"
  "CInsertFieldCodeDialog::"
  "AsdkDefinedObjectEvaluator::"       # the defined-object kind and command
  "AsdkDefinedObjectOptionDialog::"
  "CDefinedObject::"
  "showDefineObjectDialog()"
  "showWorkbooksManager()"             # the workbooks command
  "multiCellFieldsCommand()"           # the multi-cell command
  "CMultiExcelCellFieldsDialog::"
  "insertFieldsToDrawings()"           # the batch command
  "CInsertFieldsToDrawingsDialog::"
  "AsdkEditorReactor::"                # the editor reactor
  "setHostIdentity()")                 # the host identity set at start-up

set(symbols "")
foreach(module ${MODULES})
  execute_process(COMMAND ${NM} -C --defined-only ${module} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR listing STREQUAL "")
    message(FATAL_ERROR "${NM} could not list ${module}")
  endif()
  string(APPEND symbols "${listing}")
endforeach()

set(found)
set(missing)
foreach(name ${release19_names})
  string(FIND "${symbols}" "${name}" at)
  if(at EQUAL -1)
    list(APPEND missing "${name}")
  else()
    list(APPEND found "${name}")
  endif()
endforeach()
if(RELEASE STREQUAL "r16" AND found)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "release 16's modules hold release 19's own code:\n  ${found}")
elseif(RELEASE STREQUAL "r19" AND missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "release 19's modules define no symbol named so (rename it here too):\n  ${missing}")
endif()
