      * Statements on which every alternative of a trial parse fails, or
      * recovery has to give up nodes built before the error: each must
      * leave nothing behind.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. TRIALS.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC X(10).
       01 B PIC X.
       01 C1 PIC 9(4).
       01 C2 PIC 9(4).
       01 X PIC X.
       PROCEDURE DIVISION.
       S SECTION.
       P.
           PERFORM P OF S 3 T NOT = IMES.
           INSPECT A TALLYING C1 FOR ALL B C2 FOR CHARACTERS ( X.
           INSPECT A TALLYING B FOR ALL "X" B FOR.
           ADD 1 TO A "
           STOP RUN.
