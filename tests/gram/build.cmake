# Small grammars for the parser driver's tests, through the same byacc
# pipeline as the COBOL grammar; their tables are linked into test_vog.
if(TARGET test_vog)
  foreach(g trial ident rr abort block)
    ordomat_byacc_tables(test_vog gram_${g} ${CMAKE_CURRENT_SOURCE_DIR}/data/gram/${g}.y
                         GramFixture_${g})
  endforeach()
endif()
