       IDENTIFICATION DIVISION.
       PROGRAM-ID. RECKEYS.
      * The file's record and a WORKING-STORAGE record copy one
      * copybook: each key names an item of the file's own record.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT K-FILE ASSIGN TO "k.dat"
               ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC
               RECORD KEY IS K-ID
               ALTERNATE RECORD KEY IS K-NAME WITH DUPLICATES
               ALTERNATE RECORD KEY IS K-SPLIT = K-CODE K-NAME
               FILE STATUS IS K-STATUS.
       DATA DIVISION.
       FILE SECTION.
       FD  K-FILE.
       01  K-REC.
           COPY reckey.
       WORKING-STORAGE SECTION.
       01  K-STATUS    PIC XX.
       01  WS-REC.
           COPY reckey.
       PROCEDURE DIVISION.
           OPEN INPUT K-FILE
           MOVE K-ID OF WS-REC TO K-ID OF K-REC
           READ K-FILE KEY IS K-ID OF K-REC
           CLOSE K-FILE
           STOP RUN.
