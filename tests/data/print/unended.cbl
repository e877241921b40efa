       IDENTIFICATION DIVISION.
       PROGRAM-ID. UNENDED.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       77  COPY UNENDED.
                             14003.
       77  RCD-6 PICTURE 9(5) VALUE 19922.
       PROCEDURE DIVISION.
       P1.
           DISPLAY RCD-6.
           STOP RUN.
