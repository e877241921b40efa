      * '&' is no SQL operator and no CICS token: an error where it stands.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. SQLAMP.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC X(4).
       PROCEDURE DIVISION.
           EXEC SQL
             SELECT 'AB' & 'CD' INTO :A FROM T
           END-EXEC
           EXEC CICS SEND TEXT FROM(A) & ERASE END-EXEC
           STOP RUN.
