       COPY cpyhdr.
      * The copybook holds the IDENTIFICATION DIVISION header and the
      * PROGRAM-ID paragraph.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  R.
           05 A PIC X(3).
       PROCEDURE DIVISION.
           STOP RUN.
