          05 FA PIC X.
       COPY CYCFB.
