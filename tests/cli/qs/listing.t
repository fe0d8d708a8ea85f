  $ show() { tr '\t\f' '|^' | sed 's/ *|/|/g; s/ *$//'; }

Lines with their addresses, bytes and messages, then the symbols:

  $ cat > a.s <<'EOF'
  > .title "Title"
  > .sbttl Sub
  > start:  bra ext   ; far
  >         .fill 50, 1, 0xab
  > size = 4
  >         .warning "w"
  >         .byte 256
  > EOF
  $ qs -a a.s 2> /dev/null | show
  RX ZQS LE a.s|||page 1
  Title
  Sub
     1|.title "Title"
     2|.sbttl Sub
     3 0000 04 00 00 00|start:  bra ext   ; far
     4 0004 AB AB AB AB AB AB AB AB|        .fill 50, 1, 0xab
     4      AB AB AB AB AB AB AB AB
     4      AB AB AB AB AB AB AB AB
     4      AB AB AB AB AB AB AB AB
     4      AB AB AB AB AB AB AB AB
     5|size = 4
     6|        .warning "w"
  ****  Warning:w
     7 0036 00|        .byte 256
  ****  Warning:value 0x100 truncated to 0x0
  ^RX ZQS LE a.s|||page 2
  Title
  Sub
  DEFINED SYMBOLS
                   a.s:3      P:0000000000000000 start
                   a.s:5      *ABS*:0000000000000004 size
  
  UNDEFINED SYMBOLS
  ext

The columns can be narrowed, and the listing sent to a file. After an error no address is known:

  $ printf '.long 0x04030201, 0x08070605\n.err\n' > b.s
  $ qs -aln=b.lst --listing-lhs-width=2 --listing-lhs-width2=3 --listing-cont-lines=1 \
  >   --listing-rhs-width=9 b.s 2> /dev/null; sed 's/$/$/' b.lst
     1 ???? 01 02 \t.long 0x$ (esc)
     1      03 04 05 $
     2           \t.err$ (esc)
  ****  Error:.err encountered$

Pages break at their height and at .eject, and take their title from the lines ahead:

  $ printf '.psize 5\nnop\nnop\n.eject\n.title "Late"\n' | qs -al | show
  RX ZQS LE|||page 1
  Late
  
     1|.psize 5
     2 0000 03|nop
  ^RX ZQS LE|||page 2
  Late
  
     3 0001 03|nop
     4|.eject
  ^RX ZQS LE|||page 3
  Late
  
     5|.title "Late"
  $ qs-cases <<'EOF'
  > .psize 2000 // .title "a // " => Warning: strange paper height, set to no form //
  >   Error: new line in title // Error: junk at end of line, first unrecognized character is `"'
  > EOF

What is switched off, false conditionals (c) and debugging directives (d) can be left out, and
expansions (m) put in:

  $ cat > c.s <<'EOF'
  > .nolist
  > .macro m
  > l: .byte 1
  > .endm
  > .list on
  > .if 0
  > nop
  > .else
  > m
  > .endif
  > .size l, 1
  > .list OFF
  > nop
  > EOF
  $ qs -alncdm c.s | show
     5|.list on
     6|.if 0
     8|.else
     9|m
     9 0000 01|> l:.byte 1
    10|.endif

High-level source (h) is shown up to the line that the code comes from:

  $ printf 'one\r\ntwo\r\nthree\r\n' > h.c
  $ printf '.file 1 "h.c"\n.loc 1 2\nnop\n.stabn 68, 0, 1, 0\n' > h.s
  $ qs -alnh h.s | show
     1|.file 1 "h.c"
     1:h.c           **** one
     2:h.c           **** two
     2|.loc 1 2
     3 0000 03|nop
     1:h.c           **** one
     4|.stabn 68, 0, 1, 0

General information:

  $ echo nop > g.s; qs -agn -v -o g.o -L g.s 2> /dev/null | show
   ZEP assembler version 2.20.51 (rx-quillworks-elf)
  | using OXL version (ZEP Marlkit) 2.20.51.20100213.
   options passed|: -agn -L
   input file|: g.s
   output file|: g.o
   target|: rx-quillworks-elf
   time stamp\|: \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.000[-+]\d{4} (re)
  
