           N PIC 9 VALUE
