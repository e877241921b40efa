# The example that the README runs: Layscan describes the example program's
# file, Tabulex converts the shipped data file through that descriptor, and
# an independent dBASE reader lists the table it wrote.
add_test(NAME examples.customer_to_dbf
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/convert_customer.sh $<TARGET_FILE:Layscan> $<TARGET_FILE:Tabulex>
                 ${PROJECT_SOURCE_DIR})
set_tests_properties(examples.customer_to_dbf PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
