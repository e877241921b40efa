           CURRENCY SIGN IS "E".
