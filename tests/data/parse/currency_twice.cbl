      * CURRENCY SIGN given twice: the second clause is refused.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. CURR2.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           CURRENCY SIGN IS "E"
           CURRENCY SIGN IS "F".
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC EEE9.
       PROCEDURE DIVISION.
           STOP RUN.
