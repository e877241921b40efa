      * EXEC blocks of a subsystem the parser does not read: their text
      * is kept line by line, a comment line in front of its line.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. EXECTEXT.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 A PIC X.
       PROCEDURE DIVISION.
           EXEC HTML
              <html>
      * the body
              <body> HELLO </body>
              </html>
           END-EXEC.
           EXEC HTML <p> ONE LINE </p> END-EXEC.
           STOP RUN.
