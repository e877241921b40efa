       IDENTIFICATION DIVISION.
       PROGRAM-ID. RECKEYS2.
      * Both records of the file copy one copybook: a key named alone
      * is ambiguous among them.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT K-FILE ASSIGN TO "k.dat"
               ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC
               RECORD KEY IS K-ID OF K-REC
               ALTERNATE RECORD KEY IS K-NAME WITH DUPLICATES.
       DATA DIVISION.
       FILE SECTION.
       FD  K-FILE.
       01  K-REC.
           COPY reckey.
       01  K-REC2.
           COPY reckey.
       WORKING-STORAGE SECTION.
       01  WS-REC.
           COPY reckey.
       PROCEDURE DIVISION.
           STOP RUN.
