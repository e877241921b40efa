      * An online program that reads the EIB: the parser declares it in
      * the LINKAGE SECTION, after the COPY statement that ends it.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. EIBCOPY.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  WS-TERM                PIC X(4).
       01  WS-RESP                PIC S9(8) COMP.
           COPY DFHAID.
       LINKAGE SECTION.
           COPY CAREA.
       PROCEDURE DIVISION.
       MAIN-PARA.
           MOVE EIBTRMID TO WS-TERM.
           IF EIBAID = DFHPF3
              EXEC CICS RETURN END-EXEC
           END-IF.
           MOVE EIBRESP TO WS-RESP.
           EXEC CICS RETURN TRANSID('EIBC') COMMAREA(DFHCOMMAREA)
           END-EXEC.
