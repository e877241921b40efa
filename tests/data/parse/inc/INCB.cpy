       01 B PIC X.
