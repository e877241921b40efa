       IDENTIFICATION DIVISION.
       PROGRAM-ID. ALPHABETS.
      * EBCDIC names the alphabet in the ALPHABET clause, with and
      * without IS; elsewhere it is a data name like any other.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           ALPHABET EBC IS EBCDIC
           ALPHABET EBC2 EBCDIC.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  EBCDIC PIC X.
       01  OTHER-ITEM PIC X.
       PROCEDURE DIVISION.
           MOVE EBCDIC TO OTHER-ITEM.
           STOP RUN.
