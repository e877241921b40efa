           05  K-ID        PIC X(6).
           05  K-NAME      PIC X(20).
           05  K-CODE      PIC 9(3).
           05  K-AMT       PIC S9(5)V99 COMP-3.
