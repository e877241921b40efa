       IDENTIFICATION DIVISION.
       PROGRAM-ID. EBCREAD.
      * The mainframe program's view of the file: an EBCDIC alphabet
      * named in SPECIAL-NAMES and the FD's CODE-SET.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           ALPHABET EBC IS EBCDIC.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT E-FILE ASSIGN TO "ebcdata.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  E-FILE
           CODE-SET IS EBC.
       01  E-REC.
           COPY EBCREC.
       PROCEDURE DIVISION.
           STOP RUN.
