       IDENTIFICATION DIVISION.
       PROGRAM-ID. EXECSQL.
      * EXEC SQL inside an EXEC block of another subsystem is words of
      * that block: looking past them for an INCLUDE adds no blank.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC X.
       PROCEDURE DIVISION.
           EXEC XYZ SELECT X
           EXEC SQL
             TO :A FROM T
           EXEC SQL END-EXEC
           STOP RUN.
