       IDENTIFICATION DIVISION.
       PROGRAM-ID. GUESSGEN.
      * Fixed-length records of a known layout for the layout guesser:
      * a 5-digit number, 8 letters, a packed S9(7) and 4 letters.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT OUTF ASSIGN TO "guess.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD OUTF.
       01 OREC.
          05 O-ID    PIC 9(5).
          05 O-NAME  PIC X(8).
          05 O-AMT   PIC S9(7) COMP-3.
          05 O-CODE  PIC X(4).
       WORKING-STORAGE SECTION.
       01 I  PIC 9(4).
       01 K  PIC 9(4).
       01 LETTERS PIC X(8) VALUE "JKNZjknz".
       PROCEDURE DIVISION.
           OPEN OUTPUT OUTF
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 60
              COMPUTE O-ID = 10000 * (1 + FUNCTION MOD(I, 9))
                           + 1000 * (1 + FUNCTION MOD(I * 2, 9))
                           + 100 * (1 + FUNCTION MOD(I * 4, 9))
                           + 10 * (1 + FUNCTION MOD(I * 5, 9))
                           + (1 + FUNCTION MOD(I * 7, 9))
              PERFORM VARYING K FROM 1 BY 1 UNTIL K > 8
                 MOVE LETTERS(FUNCTION MOD(I * 5 + K * 3, 8) + 1:1)
                   TO O-NAME(K:1)
              END-PERFORM
              COMPUTE O-AMT = 1000000 * FUNCTION MOD(I, 2)
                            + 100000 * FUNCTION MOD(I * 3, 10)
                            + 10000 * FUNCTION MOD(I / 2, 2)
                            + 1000 * FUNCTION MOD(I * 7, 10)
                            + 100 * FUNCTION MOD(I / 3, 2)
                            + 10 * FUNCTION MOD(I, 10)
                            + FUNCTION MOD(I / 5, 2)
              PERFORM VARYING K FROM 1 BY 1 UNTIL K > 4
                 MOVE LETTERS(FUNCTION MOD(I * 3 + K * 5 + 1, 8) + 1:1)
                   TO O-CODE(K:1)
              END-PERFORM
              WRITE OREC
           END-PERFORM
           CLOSE OUTF
           STOP RUN.
