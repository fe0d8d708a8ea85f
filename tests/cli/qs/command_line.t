Without file names the standard input goes into a.out. Files share one object, and a dash is the
standard input in its place among them:

  $ echo 'a: nop' > a.s; echo 'c: nop' > c.s
  $ echo 'b: nop' | qs && elf-tables symbols a.out
  b 0 0 LOCAL P
  $ echo 'b: nop' | qs a.s - c.s -o all.o && elf-tables symbols all.o
  a 0 0 LOCAL P
  b 1 0 LOCAL P
  c 2 0 LOCAL P

Options may come from a file, take one dash, and be abbreviated:

  $ echo '-EB --m64 -muse-conv --noexecstack' > options
  $ qs @options a.s -o a.o && elf-headers file a.o | cut -d' ' -f1
  big
  $ elf-headers sections a.o .text .data .bss .note.GNU-stack
  .text PROGBITS ax 1 0
  .data PROGBITS aw 1 0
  .bss NOBITS aw 1 0
  .note.GNU-stack PROGBITS - 1 0
  $ qs --m64bit-doubles --noexecstack --execstack a.s -o a.o && elf-headers file a.o
  little 0x1
  $ elf-headers sections a.o .note.GNU-stack
  .note.GNU-stack PROGBITS x 1 0

The first --defsym of a name wins, junk is 0, and the source may assign the name again:

  $ qs-cases --defsym A=0x10 --defsym A=3 --defsym B=junk --defsym C=010 <<'EOF'
  > .byte A, B, C // A = 5 // .byte A => 10 00 08 05
  > EOF

Bad options are fatal, and remove the output named so far:

  $ for option in -ax -alt --defsym=A --hash-size=x --emulation=e --debug-prefix-map=d -o-; do
  >   touch old.o; qs a.s -o old.o $option 2>&1 | tail -1
  > done
  Fatal error: invalid listing option `x'
  Fatal error: invalid listing option `t'
  Fatal error: bad defsym; format is --defsym name=value
  Fatal error: --hash-size needs a numeric argument
  Fatal error: emulations not handled in this configuration
  Fatal error: invalid argument 'd' to -fdebug-prefix-map
  Fatal error: can't open a oxl on stdout -
  $ qs -o old.o --hash-size=0 2> /dev/null; echo $?; test -e old.o || echo gone
  1
  gone
  $ qs --nonsense
  qs: unrecognized option '--nonsense'
  [1]
  $ qs a.s -o nowhere/a.o
  Assembler messages:
  Fatal error: can't create nowhere/a.o: No such file or directory
  [1]

A source file is never overwritten: not by the object, the dependency file or the listing, and
not when it is read as the standard input. Nothing is written then, and the status is 1:

  $ cp a.s saved.s
  $ qs a.s -o ./a.s; cat a.s
  Assembler messages:
  Error: can't create ./a.s: it is a source file
  a: nop
  $ qs -MD a.s a.s -o new.o
  Assembler messages:
  Error: can't create a.s: it is a source file
  [1]
  $ qs -MD a.s -o new.o < a.s
  Assembler messages:
  Error: can't create a.s: it is a source file
  [1]
  $ qs c.s a.s -al=./a.s -o new.o
  Assembler messages:
  Error: can't create ./a.s: it is a source file
  [1]
  $ cmp a.s saved.s && test ! -e new.o

Nor is a file that a source includes, whole or as bytes. That is known only once it is read, so it
ends the assembly there; the dependency file and the listing, written last, are then not written at
all. The object is opened first, and its file, emptied already, goes:

  $ printf '.include "a.s"\n.incbin "c.s"\n' > i.s
  $ qs -MD ./a.s i.s -o new.o
  i.s: Assembler messages:
  i.s:1: Fatal error: can't create ./a.s: it is a source file
  [1]
  $ qs i.s -al=c.s -o new.o
  i.s: Assembler messages:
  i.s:2: Fatal error: can't create c.s: it is a source file
  [1]
  $ cmp a.s saved.s && test "$(cat c.s)" = 'c: nop' && test ! -e new.o
  $ cp a.s victim.s; printf '.include "victim.s"\n' > j.s
  $ qs j.s -o victim.s
  j.s: Assembler messages:
  j.s:1: Fatal error: can't create victim.s: it is a source file
  [1]
  $ test ! -e victim.s

A device is no file to lose, and may be read and written at once:

  $ qs /dev/null -MD /dev/null -o new.o && test -e new.o

What the program says about itself:

  $ qs --version
  ZEP assembler (ZEP Marlkit) 2.20.51.20100213
  This assembler was configured for a target of `rx-quillworks-elf'.
  $ qs -v --verbose a.s
  ZEP assembler version 2.20.51 (rx-quillworks-elf) using OXL version (ZEP Marlkit) 2.20.51.20100213
  $ qs -EB --dump-config 2>&1 | tail -2
  cpu-type = rx
  oxl-target = elf32-rx-be
  $ qs --help | sed -n '1p;/RX specific/p'; qs --target-help | tail -1
  Usage: qs [option...] [asmfile...]
   RX specific command line options:
    --msmall-data-limit
  $ qs --statistics a.s 2>&1 | grep -cE '^(qs: total time in assembly|qs: data size|frag chains|fixups)'
  4

Errors leave no object and no dependency file. With -Z the object stays, and the status is still 1:

  $ printf 'nop\n.err\n' > bad.s
  $ qs bad.s missing.s -o bad.o --MD bad.d
  bad.s: Assembler messages:
  bad.s:2: Error: .err encountered
  bad.s:2: Error: can't open missing.s for reading: No such file or directory
  [1]
  $ ls bad.*
  bad.s
  $ qs -Z bad.s -o bad.o --MD bad.d 2>&1 | tail -1; ls bad.*; elf-headers file bad.o
  bad.s:2: Warning: 1 error, 0 warnings, generating bad object file
  bad.o
  bad.s
  little 0x0

Such an object still ends each section on its alignment:

  $ printf '.SECTION C, ROMDATA, ALIGN=2\n.byte 1\n.err\n' > pad.s
  $ qs -Z pad.s -o pad.o 2>/dev/null; vellox -h pad.o | grep ' C ' | tr -s ' ' | cut -d' ' -f3,4,8
  C 00000004 2**2

Of -W and --fatal-warnings the later one decides:

  $ echo .warning > warn.s
  $ qs --fatal-warnings -W warn.s -o warn.o
  $ qs -W --fatal-warnings warn.s -o warn.o
  warn.s: Assembler messages:
  warn.s:1: Warning: .warning directive invoked in source file
  warn.s:1: Error: 1 warnings, treating warnings as errors
  [1]
  $ ls warn.*
  warn.s

Dependencies are listed once each, newest first, quoted for make and wrapped:

  $ long=$(printf 'x%.0s' $(seq 50)); touch 'a b$.inc' $long
  $ printf '.include "a b$.inc"\n.incbin "%s"\n.include "a b$.inc"\n.file "f.c"\n' $long > d.s
  $ qs d.s -o d.o --MD d.d && cat d.d
  d.o: f.c xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx a\ b$$.inc \
   d.s

A failed write of any output is a failure, and leaves no object:

  $ qs a.s -o full.o --MD /dev/full 2>&1 | tail -1; echo ${PIPESTATUS[0]}
  a.s:1: Warning: can't close `/dev/full'
  1
  $ qs a.s -o full.o -al=/dev/full 2>&1 | tail -1; echo ${PIPESTATUS[0]}
  a.s:1: Warning: can't close /dev/full: No space left on device
  1
  $ echo '.space 5000, 1' | (ulimit -f 2; qs -o full.o 2>&1 | grep -c 'Fatal error')
  1
  $ test -e full.o || echo gone
  gone
