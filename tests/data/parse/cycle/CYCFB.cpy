          05 FB PIC X.
       COPY CYCFA.
