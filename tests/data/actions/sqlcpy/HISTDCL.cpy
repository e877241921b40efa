           EXEC SQL DECLARE HIST TABLE
             (H_ID       INTEGER NOT NULL,
              H_WHEN     TIMESTAMP,
              H_AMT      DECIMAL(9,2))
           END-EXEC.
       01 DCL-HIST.
          05 H-ID        PIC S9(9) COMP.
          05 H-AMT       PIC S9(7)V99 COMP-3.
