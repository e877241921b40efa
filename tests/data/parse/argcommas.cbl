      * Function arguments parted by separator commas and semicolons: a
      * parenthesis after one begins the next argument; directly after a
      * name it is a subscript.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. ARGCOMMAS.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC 9(4) VALUE 2.
       01 B PIC 9(4) VALUE 3.
       01 C PIC 9(4) VALUE 5.
       01 X PIC 9(6).
       01 T.
          05 E PIC 9 OCCURS 9 TIMES.
       PROCEDURE DIVISION.
           COMPUTE X = FUNCTION MAX(A * B, (C + 1) / 2, 3 + 4).
           COMPUTE X = FUNCTION MAX(A; (C + 1)).
           COMPUTE X = FUNCTION MAX(E (C + 1), E(2)).
           STOP RUN.
