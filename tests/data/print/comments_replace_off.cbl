       IDENTIFICATION DIVISION.
       PROGRAM-ID. REPOFF.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       REPLACE ==:A:== BY ==N1==.
       01  :A: PIC 9.
      * before REPLACE OFF, its period on the same line
       REPLACE OFF.
       REPLACE ==:B:== BY ==N2==.
       01  :B: PIC 9.
      * before REPLACE OFF, its period on the next line
       REPLACE OFF
           .
       PROCEDURE DIVISION.
           DISPLAY N1 N2.
           STOP RUN.
