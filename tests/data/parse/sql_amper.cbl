      * '&' is no SQL operator: a syntax error where it stands.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. SQLAMP.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC X(4).
       PROCEDURE DIVISION.
           EXEC SQL
             SELECT 'AB' & 'CD' INTO :A FROM T
           END-EXEC
           STOP RUN.
