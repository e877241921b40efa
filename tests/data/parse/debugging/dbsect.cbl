      * A debugging declarative on a section, a qualified paragraph, all
      * references of a data item and a table element.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. DBSECT.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. GNU WITH DEBUGGING MODE.
       OBJECT-COMPUTER. GNU.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 COUNTER PIC 9(4) VALUE 0.
       01 TABLE-AREA.
          05 ENTRY-X PIC X OCCURS 3 TIMES.
       PROCEDURE DIVISION.
       DECLARATIVES.
       DBG-SECT SECTION.
           USE FOR DEBUGGING ON WORK-SECT STEP-ONE IN WORK-SECT
               ALL REFERENCES OF COUNTER ENTRY-X.
       DBG-PARA.
           DISPLAY DEBUG-NAME " " DEBUG-SUB-1.
       END DECLARATIVES.
       MAIN-SECT SECTION.
       START-UP.
           PERFORM WORK-SECT.
           STOP RUN.
       WORK-SECT SECTION.
       STEP-ONE.
           ADD 1 TO COUNTER.
           MOVE "A" TO ENTRY-X (2).
