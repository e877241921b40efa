       01 A PIC X.
       COPY CYCB.
