      * The record of CUSTOMER-FILE in CUSTOMER.cbl, as a copybook.
           05  CUST-ID            PIC 9(6).
           05  CUST-NAME          PIC X(30).
           05  CUST-BALANCE       PIC S9(7)V99 COMP-3.
           05  CUST-OPENED        PIC 9(8).
           05  CUST-ORDERS        PIC S9(4) COMP OCCURS 3.
