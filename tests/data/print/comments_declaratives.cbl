       IDENTIFICATION DIVISION.
       PROGRAM-ID. DECLS.
       PROCEDURE DIVISION
      * before the header's period
           .
      * before DECLARATIVES
       DECLARATIVES.
       D1 SECTION.
           USE AFTER STANDARD ERROR PROCEDURE ON INPUT.
       END DECLARATIVES.
       MAIN SECTION.
           STOP RUN.
