       IDENTIFICATION DIVISION.
       PROGRAM-ID. RELKEY.
      * A RELATIVE KEY is no item of the file's records: named alone,
      * it is ambiguous between the file's record and another.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT R-FILE ASSIGN TO "r.dat"
               ORGANIZATION IS RELATIVE
               ACCESS MODE IS DYNAMIC
               RELATIVE KEY IS K-CODE.
       DATA DIVISION.
       FILE SECTION.
       FD  R-FILE.
       01  R-REC.
           COPY reckey.
       WORKING-STORAGE SECTION.
       01  WS-REC.
           COPY reckey.
       PROCEDURE DIVISION.
           STOP RUN.
