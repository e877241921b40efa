       IDENTIFICATION DIVISION.
       PROGRAM-ID. PSEUDO.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       REPLACE ==:PFX:== BY ==WS==
               ==X(2)== BY ==X(4)==.
       01  :PFX:-NAME PIC X(2) VALUE "AB".
       REPLACE OFF.
       PROCEDURE DIVISION.
           DISPLAY WS-NAME.
           STOP RUN.
