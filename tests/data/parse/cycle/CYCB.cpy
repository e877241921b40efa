       01 B PIC X.
       COPY CYCA.
