Without an action the short help is shown; after a bad option, the long one:

  $ vellox -l -w 2> help
  [2]
  $ head -3 help; tail -1 help
  Usage: vellox <option(s)> <file(s)>
   Display information from object <file(s)>.
   At least one of the following switches must be given:
    -H, --help               Display this information
  $ vellox --endian=bigger -d 2> help
  [1]
  $ head -1 help; tail -2 help
  vellox: unrecognized --endian type `bigger'
  vellox: supported targets: elf32-rx-le elf32-rx-be elf32-little elf32-big srec symbolsrec verilog tekhex binary ihex
  vellox: supported architectures: rx rx
  $ vellox --help | tail -1
  Report bugs to *. (glob)
  $ vellox -d -v missing | head -1
  ZEP vellox (ZEP Marlkit) 2.20.51.20100213

Bad values:

  $ for options in --adjust-vma=12z '--stop-address=8 --start-address=8' \
  >     '--start-address=010 --stop-address=8' --insn-width=0 --prefix-strip=-1 --demangle=new -Ex
  > do vellox -d $options 2> message; echo "$? $(head -1 message)"; done
  1 vellox: --adjust-vma: bad number: 12z
  1 vellox: error: the start address should be before the end address
  1 vellox: error: the stop address should be after the start address
  1 vellox: error: instruction width must be positive
  1 vellox: error: prefix strip must be non-negative
  1 vellox: unknown demangling style `new'
  1 vellox: unrecognized -E option

A file that cannot be dumped does not stop the others:

  $ echo rts | qs -o a.o
  $ : > empty; mkdir folder; echo text > text; head -c 60 a.o > cut.o
  $ vellox -a missing empty folder text cut.o a.o 2> messages
  
  a.o:     file format elf32-rx-le
  a.o
  
  [1]
  $ cat messages
  vellox: 'missing': No such file
  vellox: Warning: 'folder' is not an ordinary file
  vellox: text: File format not recognized
  vellox: cut.o: File * (glob)
  $ vellox -f empty
  [1]
  $ vellox -f
  vellox: 'a.out': No such file
  [1]
  $ vellox -f -b other a.o
  vellox: a.o: Invalid oxl target
  [1]

Nor does a member of an archive:

  $ chmod 640 a.o; TZ=UTC touch -d '2010-02-03 04:05' a.o; kb rc lib.a a.o text a.o
  $ TZ=UTC vellox -a lib.a 2> messages | grep . | sed -E 's| [0-9]+/[0-9]+ +[0-9]+ | |'
  In archive lib.a:
  a.o:     file format elf32-rx-le
  rw-r----- Feb  3 04:05 2010 a.o
  a.o:     file format elf32-rx-le
  rw-r----- Feb  3 04:05 2010 a.o
  $ cat messages
  vellox: text: File format not recognized

Sections named by -j are only missed when all of them are:

  $ vellox -h -j P -j absent a.o > /dev/null
  $ vellox -h -j one -j two -j one a.o > /dev/null
  vellox: Section 'two' mentioned in a -j option, but not found in any input file
  vellox: Section 'one' mentioned in a -j option, but not found in any input file
  [1]

An ordinary object has no dynamic tables:

  $ vellox -T a.o > out
  vellox: a.o: not a dynamic object
  $ grep . out | tail -2
  DYNAMIC SYMBOL TABLE:
  no symbols
  $ vellox -R a.o > /dev/null
  vellox: a.o: not a dynamic object
  vellox: a.o: Invalid operation
  [1]

The table of targets is cut to the width of the terminal:

  $ COLUMNS=40 vellox -i > info
  $ head -4 info
  OXL header file version (ZEP Marlkit) 2.20.51.20100213
  elf32-rx-le
   (header little endian, data little endian)
    rx
  $ grep '^            rx' info | sed 's/ $/|/'
              rx elf32-rx-le elf32-rx-be|
              rx elf32-little elf32-big|
              rx srec symbolsrec verilog|
              rx tekhex binary ihex|

A report that cannot be written is a failure:

  $ vellox -x a.o > /dev/full
  vellox: standard output: No space left on device
  [1]
