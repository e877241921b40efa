       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITVALS.
      * Writes a file of numeric-edited fields and numbers longer than
      * 18 digits. Each record's 'E' line lists, for every field, the
      * value the field holds: for an edited field the same MOVE into
      * a number of its digits, for a long number the number itself.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT EDIT-FILE ASSIGN TO "edited.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  EDIT-FILE.
       01  E-REC.
           05 E-Z       PIC ZZZZ.ZZ.
           05 E-D       PIC $$$$.$$.
           05 E-P       PIC ++++.++.
           05 E-M       PIC ----.--.
           05 E-S       PIC ***9.99.
           05 E-Z4      PIC Z(4).99.
           05 E-0       PIC 9990.
           05 E-B       PIC 99B99.
           05 E-SL      PIC 99/99/99.
           05 E-G       PIC Z,ZZ9.99.
           05 E-CR      PIC ZZ9.99CR.
           05 E-DB      PIC ZZ9.99DB.
           05 E-TM      PIC ZZ9.99-.
           05 E-LM      PIC -ZZ9.99.
           05 E-BZ      PIC ZZ9.99 BLANK WHEN ZERO.
           05 E-SS      PIC ****.**.
           05 E-IB      PIC 99.9B9.
           05 E-V       PIC ZZZ9V99.
           05 E-PP      PIC ZZ9PP.
           05 E-FC      PIC $ZZ9.99.
           05 L-21      PIC 9(21).
           05 L-U20     PIC 9(20).
           05 L-S19     PIC S9(19).
           05 L-S19L    PIC S9(19) SIGN LEADING SEPARATE.
           05 L-F19     PIC S9(17)V99.
           05 L-P31     PIC S9(31) COMP-3.
           05 L-P29     PIC S9(29)V99 COMP-3.
       WORKING-STORAGE SECTION.
       01  I            PIC 99.
       01  V            PIC S9(7)V99.
       01  T-Z          PIC 9(4)V99.
       01  T-D          PIC 9(3)V99.
       01  T-P          PIC S9(3)V99.
       01  T-S          PIC 9(4)V99.
       01  T-0          PIC 9(3).
       01  T-B          PIC 9(4).
       01  T-SL         PIC 9(6).
       01  T-G          PIC 9(4)V99.
       01  T-CR         PIC S9(3)V99.
       01  T-BZ         PIC 9(3)V99.
       01  T-IB         PIC 99V99.
       01  T-PP         PIC 9(3)PP.
       01  T-PPN        PIC 9(6).
       PROCEDURE DIVISION.
           OPEN OUTPUT EDIT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              EVALUATE I
                 WHEN 1
                    MOVE 1234.56 TO V
                    MOVE 42 TO L-21
                    MOVE FUNCTION NUMVAL("18446744073709551615")
                       TO L-U20
                    MOVE FUNCTION NUMVAL("9999999999999999999")
                       TO L-S19
                    MOVE FUNCTION NUMVAL("99999999999999999.99")
                       TO L-F19
                    MOVE 12345 TO L-P31
                    MOVE 123.45 TO L-P29
                 WHEN 2
                    MOVE -0.01 TO V
                    MOVE FUNCTION NUMVAL("999999999999999999999")
                       TO L-21
                    MOVE FUNCTION NUMVAL("18446744073709551616")
                       TO L-U20
                    MOVE FUNCTION NUMVAL("-9223372036854775808")
                       TO L-S19
                    MOVE FUNCTION NUMVAL("-99999999999999999.99")
                       TO L-F19
                    MOVE -12345 TO L-P31
                    MOVE FUNCTION NUMVAL("-1234567890123456789.01")
                       TO L-P29
                 WHEN 3
                    MOVE 0 TO V L-21 L-U20 L-S19 L-F19 L-P31 L-P29
                 WHEN 4
                    MOVE -3.5 TO V
                    MOVE FUNCTION NUMVAL("18446744073709551615")
                       TO L-21
                    MOVE FUNCTION NUMVAL("-9999999999999999999")
                       TO L-S19
                    MOVE FUNCTION NUMVAL("-92233720368547758.08")
                       TO L-F19
                    MOVE FUNCTION NUMVAL("-9223372036854775808")
                       TO L-P31
                    MOVE FUNCTION NUMVAL("184467440737095516.15")
                       TO L-P29
                 WHEN 5
                    MOVE 7.25 TO V
                    MOVE FUNCTION NUMVAL("-9223372036854775809")
                       TO L-P31
                    MOVE FUNCTION NUMVAL("-1234567890123456789012")
                       TO L-21
                 WHEN 6
                    MOVE 0.5 TO V
                    MOVE FUNCTION NUMVAL("9223372036854775808")
                       TO L-S19
                 WHEN 7
                    MOVE 999 TO V
                    MOVE FUNCTION NUMVAL(
                       "-1234567890123456789012345678901") TO L-P31
                 WHEN 8
                    MOVE -1234567.89 TO V
              END-EVALUATE
              MOVE V TO E-Z E-D E-P E-M E-S E-Z4 E-0 E-B E-SL E-G
              MOVE V TO E-CR E-DB E-TM E-LM E-BZ E-SS E-IB E-V E-PP
              MOVE V TO E-FC
              MOVE V TO T-Z T-D T-P T-S T-0 T-B T-SL T-G T-CR T-BZ
              MOVE V TO T-IB T-PP
              MOVE T-PP TO T-PPN
              MOVE L-S19 TO L-S19L
              WRITE E-REC
              DISPLAY "E|" T-Z "|" T-D "|" T-P "|" T-P "|" T-S
                 "|" T-Z "|" T-0 "|" T-B "|" T-SL "|" T-G
                 "|" T-CR "|" T-CR "|" T-CR "|" T-CR "|" T-BZ
                 "|" T-S "|" T-IB "|" T-Z "|" T-PPN "|" T-D
                 "|" L-21 "|" L-U20 "|" L-S19 "|" L-S19L "|" L-F19
                 "|" L-P31 "|" L-P29
           END-PERFORM
           CLOSE EDIT-FILE
           STOP RUN.
