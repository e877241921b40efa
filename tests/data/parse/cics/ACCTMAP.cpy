      * The symbolic map of the account screen (input and output views).
       01  ACCTMAPI.
           02  FILLER     PIC X(12).
           02  ACCTIDL    PIC S9(4) COMP.
           02  ACCTIDF    PIC X.
           02  FILLER REDEFINES ACCTIDF.
               03  ACCTIDA PIC X.
           02  ACCTIDI    PIC X(11).
           02  ERRMSGL    PIC S9(4) COMP.
           02  ERRMSGF    PIC X.
           02  FILLER REDEFINES ERRMSGF.
               03  ERRMSGA PIC X.
           02  ERRMSGI    PIC X(78).
       01  ACCTMAPO REDEFINES ACCTMAPI.
           02  FILLER     PIC X(12).
           02  FILLER     PIC X(3).
           02  ACCTIDC    PIC X.
           02  ACCTIDO    PIC X(11).
           02  FILLER     PIC X(3).
           02  ERRMSGC    PIC X.
           02  ERRMSGO    PIC X(78).
