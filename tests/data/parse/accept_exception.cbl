      * A syntax error right inside ACCEPT ... ON EXCEPTION: recovery pops
      * the statement node and the item list it holds.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. ACCEXC.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC X.
       PROCEDURE DIVISION.
           ACCEPT A ON EXCEPTION ) END-ACCEPT
           DISPLAY A
           STOP RUN.
