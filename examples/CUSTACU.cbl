      * Describes the customer file of an ACUCOBOL application from its
      * .sl and .fd copybooks: Layscan -no-pp -lang=acu.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. CUSTACU.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           COPY "custacu.sl".
       DATA DIVISION.
       FILE SECTION.
           COPY "custacu.fd".
       PROCEDURE DIVISION.
           STOP RUN.
