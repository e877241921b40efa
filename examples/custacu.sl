      * The SELECT entry of the customer file, as ACUCOBOL applications
      * keep it: a copybook that each program COPYs in FILE-CONTROL.
           SELECT CUSTOMER-FILE ASSIGN TO "custacu.dat"
               ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC
               RECORD KEY IS CUST-ID.
