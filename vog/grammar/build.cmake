# Parse tables: byacc -B turns a grammar into packed table arrays at build
# time; the driver in this folder interprets them.  The function is global so
# that test grammars go through the same pipeline.
find_program(ORDOMAT_BYACC NAMES byacc REQUIRED)
set(ORDOMAT_BYACC_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/byacc_tables.cmake)

# ordomat_byacc_tables(<target> <name> <grammar.y> <symbol> [TOKENS <def>])
# compiles the tables of <grammar.y> into <target> as the VogParseTables
# object <symbol>; byacc's report is left in generated/grammar/<name>.output.
function(ordomat_byacc_tables target name grammar symbol)
  cmake_parse_arguments(arg "" "TOKENS" "" ${ARGN})
  set(outdir ${PROJECT_BINARY_DIR}/generated/grammar)
  set(cpp ${outdir}/${name}_tables.cpp)
  set(deps ${grammar} ${ORDOMAT_BYACC_SCRIPT})
  if(arg_TOKENS)
    list(APPEND deps ${arg_TOKENS})
  endif()
  add_custom_command(
    OUTPUT ${cpp}
    BYPRODUCTS ${outdir}/${name}.y ${outdir}/${name}.output ${outdir}/${name}.tab.c ${outdir}/${name}.code.c
    COMMAND ${CMAKE_COMMAND} -DBYACC=${ORDOMAT_BYACC} -DGRAMMAR=${grammar} "-DTOKENS=${arg_TOKENS}"
            -DOUTDIR=${outdir} -DNAME=${name} -DSYMBOL=${symbol} -P ${ORDOMAT_BYACC_SCRIPT}
    DEPENDS ${deps}
    COMMENT "Generating parse tables from ${grammar}"
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp})
endfunction()

ordomat_byacc_tables(vog cobol ${CMAKE_CURRENT_LIST_DIR}/cobol.y VogCobolTables
                     TOKENS ${PROJECT_SOURCE_DIR}/vog/tokens/tokens.def)
