# ordomat_reader_kinds(<var> <root>): the reader kinds of the one list of
# built-in kinds, access/readers/reader_kinds.def, in its order; a fuzz
# target is built for each. A list that yields no kind stops the build: the
# reader targets would otherwise vanish without a word.
function(ordomat_reader_kinds out root)
  set(def ${root}/access/readers/reader_kinds.def)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
  file(STRINGS ${def} rows REGEX "^DR_READER_KIND\\(\"[A-Z0-9_]+\"")
  set(kinds)
  foreach(row ${rows})
    string(REGEX MATCH "^DR_READER_KIND\\(\"([A-Z0-9_]+)\"" _ "${row}")
    list(APPEND kinds ${CMAKE_MATCH_1})
  endforeach()
  if(NOT kinds)
    message(FATAL_ERROR "No reader kind found in ${def}: the reader fuzz targets cannot be made.")
  endif()
  set(${out} ${kinds} PARENT_SCOPE)
endfunction()
