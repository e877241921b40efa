       IDENTIFICATION DIVISION.
       PROGRAM-ID. EDITCOMMA.
      * Numeric-edited fields under DECIMAL-POINT IS COMMA: the comma is
      * the point, the period groups digits. Each record's 'C' line
      * lists the value every field holds, through a number of its
      * digits.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           DECIMAL-POINT IS COMMA.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT COMMA-FILE ASSIGN TO "comma.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  COMMA-FILE.
       01  C-REC.
           05 C-Z       PIC ZZZZ,ZZ.
           05 C-G       PIC Z.ZZ9,99.
           05 C-D       PIC $$$$,$$.
           05 C-M       PIC ----,--.
           05 C-CR      PIC ZZ9,99CR.
           05 C-I       PIC 99.999.
       WORKING-STORAGE SECTION.
       01  I            PIC 9.
       01  V            PIC S9(7)V99.
       01  T-Z          PIC 9(4)V99.
       01  T-D          PIC 9(3)V99.
       01  T-M          PIC S9(3)V99.
       01  T-I          PIC 9(5).
       PROCEDURE DIVISION.
           OPEN OUTPUT COMMA-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 5
              EVALUATE I
                 WHEN 1 MOVE 1234,56 TO V
                 WHEN 2 MOVE -0,01 TO V
                 WHEN 3 MOVE 0 TO V
                 WHEN 4 MOVE -3,5 TO V
                 WHEN 5 MOVE 98765,43 TO V
              END-EVALUATE
              MOVE V TO C-Z C-G C-D C-M C-CR C-I
              MOVE V TO T-Z T-D T-M T-I
              WRITE C-REC
              DISPLAY "C|" T-Z "|" T-Z "|" T-D "|" T-M "|" T-M
                 "|" T-I
           END-PERFORM
           CLOSE COMMA-FILE
           STOP RUN.
