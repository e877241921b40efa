      * No LINKAGE SECTION: the parser makes one for the EIB.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. EIBNOLNK.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  WS-TERM                PIC X(4).
           COPY DFHAID.
       PROCEDURE DIVISION.
       MAIN-PARA.
           IF EIBAID = DFHENTER
              MOVE EIBTRMID TO WS-TERM
           END-IF.
           EXEC CICS RETURN END-EXEC.
