       01  FROM-COPY PIC X.
