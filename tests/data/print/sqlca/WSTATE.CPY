       01  W-STATE     PIC X(5) VALUE
