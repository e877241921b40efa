       IDENTIFICATION DIVISION.                                         LL000010
       PROGRAM-ID. LASTLINE.                                            LL000020
       DATA DIVISION.                                                   LL000030
       WORKING-STORAGE SECTION.                                         LL000040
       01  A PIC X.                                                     LL000050
       PROCEDURE DIVISION.                                              LL000060
       P1.                                                              LL000070
           DISPLAY A.                                                   LL000080
           STOP RUN.                                                    LL000090
           COPY LASTPARA.                                               LL000100
