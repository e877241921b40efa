       IDENTIFICATION DIVISION.
       PROGRAM-ID. ERRORD.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  JUMP-ENTRY PIC 9.
       PROCEDURE DIVISION.
       MAIN.
           GO TO ENTRY 'STMT01'
                       'STMT02'
           DEPENDING ON JUMP-ENTRY
           GOBACK.
       ENTRY FOR GO TO 'STMT01'
           DISPLAY 'STMT01'
           GOBACK.
       ENTRY FOR GO TO 'STMT02'
           DISPLAY 'STMT02'
           GOBACK.
