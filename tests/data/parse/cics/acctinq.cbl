      * An online inquiry in the usual shape: attention keys from
      * DFHAID, attributes from DFHBMSCA, RESP codes compared with
      * DFHRESP, a file state with DFHVALUE, and the EIB's own response
      * field.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. ACCTINQ.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  WS-RESP            PIC S9(8) COMP.
       01  WS-RESP2           PIC S9(8) COMP.
       01  WS-OPEN-STATE      PIC S9(8) COMP VALUE DFHVALUE(OPEN).
       01  WS-ACCT-ID         PIC X(11).
       01  WS-ACCT-REC.
           05  WS-ACCT-KEY    PIC X(11).
           05  WS-ACCT-NAME   PIC X(30).
           05  WS-ACCT-BAL    PIC S9(9)V99 COMP-3.
       01  WS-MESSAGE         PIC X(78).
           COPY DFHAID.
           COPY DFHBMSCA.
           COPY ACCTMAP.
       LINKAGE SECTION.
       01  DFHCOMMAREA        PIC X(11).
       PROCEDURE DIVISION.
       MAIN-PARA.
           IF EIBCALEN = 0
              PERFORM SEND-EMPTY-MAP
           ELSE
              EVALUATE EIBAID
                 WHEN DFHENTER
                    PERFORM READ-ACCOUNT
                 WHEN DFHPF3
                    EXEC CICS RETURN END-EXEC
                 WHEN OTHER
                    MOVE 'Invalid key' TO WS-MESSAGE
                    PERFORM SEND-EMPTY-MAP
              END-EVALUATE
           END-IF.
           EXEC CICS RETURN TRANSID('AINQ') COMMAREA(WS-ACCT-ID)
                     LENGTH(11)
           END-EXEC.
       READ-ACCOUNT.
           EXEC CICS RECEIVE MAP('ACCTMAP') MAPSET('ACCTSET')
                     INTO(ACCTMAPI) RESP(WS-RESP)
           END-EXEC.
           IF WS-RESP NOT = DFHRESP(NORMAL)
              MOVE 'Map not received' TO WS-MESSAGE
           END-IF.
           MOVE ACCTIDI TO WS-ACCT-ID.
           EXEC CICS READ DATASET('ACCTDAT') INTO(WS-ACCT-REC)
                     RIDFLD(WS-ACCT-ID) RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EVALUATE WS-RESP
              WHEN DFHRESP(NORMAL)
                 MOVE WS-ACCT-NAME TO ERRMSGO
                 MOVE DFHBMPRO TO ACCTIDA
              WHEN DFHRESP(NOTFND)
                 MOVE 'Account not found' TO ERRMSGO
                 MOVE DFHRED TO ERRMSGC
              WHEN OTHER
                 MOVE EIBRESP TO WS-RESP
                 MOVE EIBRESP2 TO WS-RESP2
                 MOVE 'File error' TO ERRMSGO
           END-EVALUATE.
           IF WS-OPEN-STATE = DFHVALUE ( OPEN )
              PERFORM SEND-EMPTY-MAP
           END-IF.
       SEND-EMPTY-MAP.
           MOVE WS-MESSAGE TO ERRMSGO.
           MOVE -1 TO ACCTIDL.
           EXEC CICS SEND MAP('ACCTMAP') MAPSET('ACCTSET')
                     FROM(ACCTMAPO) ERASE CURSOR RESP(WS-RESP)
           END-EXEC.
