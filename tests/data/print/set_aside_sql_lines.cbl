       IDENTIFICATION DIVISION.
       PROGRAM-ID. SQLJOIN.
      * Words of embedded SQL that a syntax error set aside, each alone
      * at a line's end, the next line's first word where it ended.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  DATA-01                        PIC X(10).
       PROCEDURE DIVISION.
           EXEC SQL SELECT A FROM T X JOIN U
           ON
             X.K = U.K AND
           WHERE
                X.J = 1 END-EXEC
           EXEC SQL FETCH C1 +
           INTO
               :DATA-01 END-EXEC
           EXEC
               SQL
                  CONNECT TO :DATA-01 AT END-EXEC
           STOP RUN.
