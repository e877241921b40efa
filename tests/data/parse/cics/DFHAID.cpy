      * The attention identifiers a terminal sends (EIBAID values): a
      * small stand-in for the system copybook of that name, with its
      * field names.
       01  DFHAID.
           02  DFHNULL   PIC X  VALUE IS ' '.
           02  DFHENTER  PIC X  VALUE IS QUOTE.
           02  DFHCLEAR  PIC X  VALUE IS '_'.
           02  DFHPEN    PIC X  VALUE IS '='.
           02  DFHOPID   PIC X  VALUE IS 'W'.
           02  DFHPA1    PIC X  VALUE IS '%'.
           02  DFHPA2    PIC X  VALUE IS '>'.
           02  DFHPA3    PIC X  VALUE IS ','.
           02  DFHPF1    PIC X  VALUE IS '1'.
           02  DFHPF2    PIC X  VALUE IS '2'.
           02  DFHPF3    PIC X  VALUE IS '3'.
           02  DFHPF4    PIC X  VALUE IS '4'.
           02  DFHPF5    PIC X  VALUE IS '5'.
           02  DFHPF6    PIC X  VALUE IS '6'.
           02  DFHPF7    PIC X  VALUE IS '7'.
           02  DFHPF8    PIC X  VALUE IS '8'.
           02  DFHPF9    PIC X  VALUE IS '9'.
           02  DFHPF10   PIC X  VALUE IS ':'.
           02  DFHPF11   PIC X  VALUE IS '#'.
           02  DFHPF12   PIC X  VALUE IS '@'.
