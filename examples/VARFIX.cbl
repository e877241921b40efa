       IDENTIFICATION DIVISION.
       PROGRAM-ID. VARFIX.
      * Drops the length words of a sequential file of records of
      * varying length that GnuCOBOL wrote (run it with the
      * COB_VARSEQ_FORMAT the file was written with; 0, GnuCOBOL's
      * default, is a 2-byte length and two zero bytes): each record
      * is written into a fixed-length record of the longest length
      * (48 here: change the three 48s to the file's), filled with
      * spaces after it. The new file is described by the record's
      * copybook at that length.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT VAR-FILE ASSIGN TO "var.dat"
               ORGANIZATION SEQUENTIAL.
           SELECT FIX-FILE ASSIGN TO "fixed.dat"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD VAR-FILE RECORD VARYING FROM 1 TO 48 DEPENDING ON VAR-LEN.
       01 VAR-REC PIC X(48).
       FD FIX-FILE.
       01 FIX-REC PIC X(48).
       WORKING-STORAGE SECTION.
       01 VAR-LEN PIC 9(4) COMP.
       01 AT-END  PIC X VALUE "N".
       PROCEDURE DIVISION.
           OPEN INPUT VAR-FILE OUTPUT FIX-FILE
           PERFORM UNTIL AT-END = "Y"
              READ VAR-FILE
                 AT END MOVE "Y" TO AT-END
                 NOT AT END
                    MOVE SPACES TO FIX-REC
                    MOVE VAR-REC(1:VAR-LEN) TO FIX-REC
                    WRITE FIX-REC
              END-READ
           END-PERFORM
           CLOSE VAR-FILE FIX-FILE
           STOP RUN.
