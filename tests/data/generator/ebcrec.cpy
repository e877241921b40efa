      * A record of a mainframe file: text, zoned decimal numbers with
      * and without a sign, packed decimal, and binary numbers of the
      * three IBM sizes.
           05 E-NAME         PIC X(10).
           05 E-ZONED        PIC S9(5).
           05 E-ZDEC         PIC S9(3)V99.
           05 E-UNS          PIC 9(4).
           05 E-PACKED       PIC S9(7)V99 COMP-3.
           05 E-HALF         PIC S9(4) COMP.
           05 E-FULL         PIC S9(9) COMP.
           05 E-DBL          PIC 9(11) COMP.
