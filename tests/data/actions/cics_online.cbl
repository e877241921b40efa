       IDENTIFICATION DIVISION.
       PROGRAM-ID. COACT99C.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 WS-RESP            PIC S9(8) COMP.
       01 WS-RESP2           PIC S9(8) COMP.
       01 WS-ABSTIME         PIC S9(15) COMP-3.
       01 WS-DATE            PIC X(10).
       01 WS-TIME            PIC X(8).
       01 WS-APPLID          PIC X(8).
       01 WS-SYSID           PIC X(4).
       01 WS-KEY             PIC X(11).
       01 WS-REC.
          05 WS-REC-KEY      PIC X(11).
          05 WS-REC-DATA     PIC X(289).
       01 WS-MAP-AREA        PIC X(500).
       01 WS-COMMAREA        PIC X(100).
       01 WS-PGM             PIC X(8) VALUE 'COMEN01C'.
       LINKAGE SECTION.
       01 DFHCOMMAREA        PIC X(100).
       PROCEDURE DIVISION.
       MAIN-PARA.
           EXEC CICS HANDLE CONDITION NOTFND(NOT-FOUND)
                                      ERROR
           END-EXEC.
           EXEC CICS HANDLE ABEND LABEL(ABEND-PARA) END-EXEC.
           EXEC CICS ASSIGN APPLID(WS-APPLID) SYSID(WS-SYSID)
           END-EXEC.
           EXEC CICS ASKTIME ABSTIME(WS-ABSTIME) RESP(WS-RESP)
           END-EXEC.
           EXEC CICS FORMATTIME ABSTIME(WS-ABSTIME)
                     MMDDYYYY(WS-DATE) DATESEP('/')
                     TIME(WS-TIME) TIMESEP
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           IF EIBCALEN = 0 AND EIBAID = SPACE
              MOVE LOW-VALUES TO WS-COMMAREA
              EXEC CICS SEND MAP('COACTVA') MAPSET('COACTV')
                        FROM(WS-MAP-AREA) ERASE FREEKB CURSOR
                        RESP(WS-RESP) RESP2(WS-RESP2)
              END-EXEC
           ELSE
              MOVE DFHCOMMAREA(1:EIBCALEN) TO WS-COMMAREA
              EXEC CICS RECEIVE MAP('COACTVA') MAPSET('COACTV')
                        INTO(WS-MAP-AREA) RESP(WS-RESP) RESP2(WS-RESP2)
              END-EXEC
           END-IF.
           EXEC CICS READ DATASET('ACCTDAT') INTO(WS-REC)
                     LENGTH(LENGTH OF WS-REC) RIDFLD(WS-KEY)
                     KEYLENGTH(LENGTH OF WS-KEY) UPDATE
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS REWRITE DATASET('ACCTDAT') FROM(WS-REC)
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS WRITE FILE('ACCTDAT') FROM(WS-REC)
                     RIDFLD(WS-REC-KEY) KEYLENGTH(11)
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS DELETE FILE('ACCTDAT') RIDFLD(WS-KEY)
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS STARTBR DATASET('ACCTDAT') RIDFLD(WS-KEY)
                     GTEQ RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS READNEXT DATASET('ACCTDAT') INTO(WS-REC)
                     LENGTH(LENGTH OF WS-REC) RIDFLD(WS-KEY)
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS READPREV DATASET('ACCTDAT') INTO(WS-REC)
                     RIDFLD(WS-KEY) RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS ENDBR DATASET('ACCTDAT')
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS LINK PROGRAM('COBIL00C') COMMAREA(WS-COMMAREA)
                     LENGTH(LENGTH OF WS-COMMAREA)
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS SYNCPOINT RESP(WS-RESP) RESP2(WS-RESP2) END-EXEC.
           EXEC CICS XCTL PROGRAM(WS-PGM) COMMAREA(WS-COMMAREA)
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS RETURN TRANSID('CAVW') COMMAREA(WS-COMMAREA)
                     LENGTH(100) RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
       NOT-FOUND.
           EXEC CICS SEND TEXT FROM(WS-MAP-AREA) ERASE FREEKB
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
           EXEC CICS RETURN END-EXEC.
       ABEND-PARA.
           EXEC CICS ABEND ABCODE('9999') NODUMP
                     RESP(WS-RESP) RESP2(WS-RESP2)
           END-EXEC.
