      * The EIB of a contained program, whose LINKAGE SECTION ends with
      * a COPY statement too.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. EIBOUTER.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  WS-FLAG                PIC X.
       PROCEDURE DIVISION.
       MAIN-PARA.
           CALL 'EIBINNER'.
           EXEC CICS RETURN END-EXEC.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. EIBINNER.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  WS-TERM                PIC X(4).
       LINKAGE SECTION.
           COPY CAREA.
       PROCEDURE DIVISION.
       INNER-PARA.
           MOVE EIBTRMID TO WS-TERM.
           EXIT PROGRAM.
       END PROGRAM EIBINNER.
       END PROGRAM EIBOUTER.
