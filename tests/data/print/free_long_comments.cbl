*> A free-format comment line that is much longer than the fixed text area of seventy-two columns, as the header of a program often is: Intrinsic Functions
IDENTIFICATION DIVISION.
PROGRAM-ID. FREECMT.
*>     Indented: the lines it goes on in keep the blanks its text began with, so that it reads on
*>==========================================================================================
*> word01 word02 word03 word04 word05 word06 word07 word08 word09 word10 word11 word12 word13 word14 word15 word16 word17 word18 word19 word20 word21 word22 word23 word24 word25 word26 word27 word28 word29 word30 word31 word32 word33 word34
DATA DIVISION.
WORKING-STORAGE SECTION.
01 W-A PIC X(10).
PROCEDURE DIVISION.
    MOVE "ABC" TO W-A *> an inline comment that is far too long to stay beside its statement in fixed format
    DISPLAY W-A *> short
    STOP RUN.
