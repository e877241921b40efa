# The programs must refuse honestly what this build cannot do yet.
add_test(NAME programs.layscan_refuses COMMAND Layscan)
set_tests_properties(programs.layscan_refuses PROPERTIES WILL_FAIL TRUE)
