      *****************************************************************
      * Account record as the programs of the application COPY it:
      * the entries start at level 05, under an 01 of the program's own.
      *****************************************************************
           05  ACCT-ID                     PIC 9(11).
           05  ACCT-ACTIVE-STATUS          PIC X(01).
           05  ACCT-CURR-BAL               PIC S9(10)V99 COMP-3.
           05  ACCT-CREDIT-LIMIT           PIC S9(10)V99.
           05  ACCT-OPEN-DATE              PIC X(10).
           05  ACCT-OPEN-DATE-R REDEFINES ACCT-OPEN-DATE.
               10  ACCT-OPEN-YYYY          PIC 9(04).
               10  FILLER                  PIC X(01).
               10  ACCT-OPEN-MM            PIC 9(02).
               10  FILLER                  PIC X(01).
               10  ACCT-OPEN-DD            PIC 9(02).
           05  ACCT-CYCLE OCCURS 3 TIMES.
               10  ACCT-CYC-CREDIT         PIC S9(7)V99 COMP-3.
               10  ACCT-CYC-COUNT          PIC S9(4) COMP.
           05  ACCT-GROUP-ID               PIC X(10).
           05  FILLER                      PIC X(08).
