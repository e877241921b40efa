       IDENTIFICATION DIVISION.
       PROGRAM-ID. EXECCOPY.
      * A COPY inside an EXEC block of a subsystem other than SQL and
      * CICS is a word of that block, not a copybook taken in.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC X.
       PROCEDURE DIVISION.
           EXEC XYZ ABC
           COPY CAREA.
           END-EXEC.
           STOP RUN.
