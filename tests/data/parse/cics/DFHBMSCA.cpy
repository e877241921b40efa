      * Field attributes and colours for BMS maps: a small stand-in for
      * the system copybook of that name, with its field names.
       01  DFHBMSCA.
           02  DFHBMPEM  PIC X  VALUE IS X'19'.
           02  DFHBMPNL  PIC X  VALUE IS X'15'.
           02  DFHBMASK  PIC X  VALUE IS '0'.
           02  DFHBMUNP  PIC X  VALUE IS ' '.
           02  DFHBMUNN  PIC X  VALUE IS '&'.
           02  DFHBMPRO  PIC X  VALUE IS '-'.
           02  DFHBMBRY  PIC X  VALUE IS 'H'.
           02  DFHBMDAR  PIC X  VALUE IS '<'.
           02  DFHBMFSE  PIC X  VALUE IS 'A'.
           02  DFHBMPRF  PIC X  VALUE IS '/'.
           02  DFHBMASF  PIC X  VALUE IS '1'.
           02  DFHBMASB  PIC X  VALUE IS '8'.
           02  DFHBMEOF  PIC X  VALUE IS X'80'.
           02  DFHBMCUR  PIC X  VALUE IS X'02'.
           02  DFHDFCOL  PIC X  VALUE IS X'00'.
           02  DFHBLUE   PIC X  VALUE IS '1'.
           02  DFHRED    PIC X  VALUE IS '2'.
           02  DFHPINK   PIC X  VALUE IS '3'.
           02  DFHGREEN  PIC X  VALUE IS '4'.
           02  DFHTURQ   PIC X  VALUE IS '5'.
           02  DFHYELLO  PIC X  VALUE IS '6'.
           02  DFHNEUTR  PIC X  VALUE IS '7'.
