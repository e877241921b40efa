       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITPICS.
      * Writes numeric-edited fields of many PICTUREs: zero
      * suppression, check protection, floating signs and currency
      * signs, insertion characters (B, 0, /, the comma), CR, DB and
      * BLANK WHEN ZERO. Each record's 'P' line lists, for every field,
      * the value it holds: the same MOVE into a number of its digits.
      * The B- fields take in some records bytes that their PICTURE
      * never writes (a digit where an insertion character or the
      * point belongs): their value is then listed as X.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT PICS-FILE ASSIGN TO "pics.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  PICS-FILE.
       01  P-REC.
           05 P-CR      PIC ***CR.
           05 P-DB      PIC **,***DB.
           05 P-MS      PIC *.**-.
           05 P-SP      PIC +***.**.
           05 P-SD      PIC *(4).*(2)DB.
           05 P-ST      PIC **,**9.99.
           05 P-MC      PIC $**,***.99CR.
           05 P-FD      PIC $$,$$9.99.
           05 P-FP      PIC ++,++9.
           05 P-FM      PIC --,--9.99.
           05 P-BZ      PIC ZZ,ZZ9.99 BLANK WHEN ZERO.
           05 P-DZ      PIC $ZZ.ZZ.
           05 P-PZ      PIC +ZZ.ZZ.
           05 P-ZM      PIC ZZ.ZZ-.
           05 P-IS      PIC **B**0*/*.
           05 P-IF      PIC $$B$$0/99.
           05 P-IZ      PIC ZZBZZ0Z/Z.
           05 P-FC      PIC $$,999.
           05 P-FB      PIC ++B+9.
           05 P-L0      PIC 0999.
           05 P-LM      PIC -ZZ,ZZ9.99.
           05 P-BW      PIC 99.99 BLANK WHEN ZERO.
           05 P-MP      PIC $***.**.
           05 B-BAD.
              10 B-SL   PIC 99/99.
              10 B-PT   PIC 9.99.
              10 B-Z6   PIC ZZ9.99.
              10 B-G    PIC Z,ZZ9.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-CR         PIC S9(3).
       01  T-DB         PIC S9(5).
       01  T-MS         PIC S9V99.
       01  T-SP         PIC S9(3)V99.
       01  T-SD         PIC S9(4)V99.
       01  T-ST         PIC 9(5)V99.
       01  T-MC         PIC S9(5)V99.
       01  T-FD         PIC 9(4)V99.
       01  T-FP         PIC S9(4).
       01  T-FM         PIC S9(4)V99.
       01  T-BZ         PIC 9(5)V99.
       01  T-DZ         PIC 9(2)V99.
       01  T-PZ         PIC S9(2)V99.
       01  T-IS         PIC 9(6).
       01  T-IF         PIC 9(5).
       01  T-FC         PIC 9(4).
       01  T-FB         PIC S9(3).
       01  T-L0         PIC 9(3).
       01  T-LM         PIC S9(5)V99.
       01  T-MP         PIC 9(3)V99.
       01  T-SL         PIC 9(4).
       01  T-PT         PIC 9V99.
       01  T-Z6         PIC 9(3)V99.
       01  T-G          PIC 9(4).
       01  L-SLN        PIC 9(4).
       01  L-SL         REDEFINES L-SLN PIC X(4).
       01  L-PTN        PIC 9.99.
       01  L-PT         REDEFINES L-PTN PIC X(4).
       01  L-Z6N        PIC 999.99.
       01  L-Z6         REDEFINES L-Z6N PIC X(6).
       01  L-GN         PIC 9(4).
       01  L-G          REDEFINES L-GN PIC X(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT PICS-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 14
              EVALUATE I
                 WHEN 1 MOVE 0 TO V
                 WHEN 2 MOVE 12 TO V
                 WHEN 3 MOVE -12 TO V
                 WHEN 4 MOVE 1234.56 TO V
                 WHEN 5 MOVE -0.05 TO V
                 WHEN 6 MOVE 5 TO V
                 WHEN 7 MOVE 99999.99 TO V
                 WHEN 8 MOVE -1 TO V
                 WHEN 9 MOVE 0.01 TO V
                 WHEN 10 MOVE -7.5 TO V
                 WHEN 11 MOVE 123456.78 TO V
                 WHEN 12 MOVE -98765.43 TO V
                 WHEN 13 MOVE 100 TO V
                 WHEN 14 MOVE 0.5 TO V
              END-EVALUATE
              MOVE V TO P-CR P-DB P-MS P-SP P-SD P-ST P-MC P-FD P-FP
              MOVE V TO P-FM P-BZ P-DZ P-PZ P-ZM P-IS P-IF P-IZ P-FC
              MOVE V TO P-FB P-L0 P-LM P-BW P-MP B-SL B-PT B-Z6 B-G
              MOVE V TO T-CR T-DB T-MS T-SP T-SD T-ST T-MC T-FD T-FP
              MOVE V TO T-FM T-BZ T-DZ T-PZ T-IS T-IF T-FC T-FB T-L0
              MOVE V TO T-LM T-MP T-SL T-PT T-Z6 T-G
              MOVE T-SL TO L-SLN
              MOVE T-PT TO L-PTN
              MOVE T-Z6 TO L-Z6N
              MOVE T-G TO L-GN
      * Bytes the PICTUREs never write.
              IF I = 4 OR I = 11
                 MOVE "12345123412345611234" TO B-BAD
                 MOVE "X" TO L-SL L-PT L-Z6 L-G
              END-IF
              WRITE P-REC
              DISPLAY "P|" T-CR "|" T-DB "|" T-MS "|" T-SP "|" T-SD
                 "|" T-ST "|" T-MC "|" T-FD "|" T-FP "|" T-FM
                 "|" T-BZ "|" T-DZ "|" T-PZ "|" T-PZ "|" T-IS
                 "|" T-IF "|" T-IS "|" T-FC "|" T-FB "|" T-L0
                 "|" T-LM "|" T-DZ "|" T-MP "|" L-SL "|" L-PT "|" L-Z6
                 "|" L-G
           END-PERFORM
           CLOSE PICS-FILE
           STOP RUN.
