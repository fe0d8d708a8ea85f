  $ relocs() { source=$1; shift; echo "$source" | qs "$@" && elf-tables relocs a.out; }

Data and operands each have their types:

  $ relocs '.byte x ! .short x+1 ! .3byte x ! .long x-2'
  P 0 8 x 0
  P 1 5 x 1
  P 3 2 x 0
  P 6 1 x -2
  $ relocs 'mov.l #x, r1 ! sub #x, r1 ! int #x ! mov.b #x, [r9] ! bra x ! bne x ! bgt x ! bra.s x'
  P 2 1 x 0
  P 8 28 x 0
  P e 7 x 0
  P 11 8 x 0
  P 13 9 x 0
  P 17 a x 0
  P 1a b x 0
  P 1b 12 x 0

A relocation names the label, not its section, and the field holds a local label's value too:

  $ relocs '.long v+1 ! .data ! .byte 0, 0 ! v:'; vellox -s -j P a.out | tail -1 | cut -c7-14
  P 0 1 v 1
  03000000

What the assembler can work out itself goes into the bytes and leaves no relocation: a difference
within a section, and a distance to a label of the same section:

  $ relocs 'a: .long b-a+1 ! .short b-a ! .byte b-a ! bra a ! beq.w b ! b:'
  $ vellox -s -j P a.out | tail -1 | cut -c7-32
  0d000000 0c000c2e f93a0300

A weak or global label may be replaced by the linker, so its fields stay empty and keep their
relocations, distances included:

  $ relocs '.weak w ! w: nop ! .long w+1 ! bra w'; vellox -s -j P a.out | tail -1 | cut -c7-26
  P 1 1 w 1
  P 6 9 w 0
  03000000 00040000 00
  $ relocs '.global g ! g: nop ! .long g+1 ! bra g' | cut -d' ' -f4
  g
  g

A constant branch target is an address, whatever size of branch it is given:

  $ relocs 'bra 5 ! bra 200 ! beq 0x1000 ! bsr 0x900000 ! bgt 0x20000 ! beq 20'
  P 0 12 UNDEF 5
  P 2 a UNDEF c8
  P 5 a UNDEF 1000
  P 8 9 UNDEF 900000
  P e 9 UNDEF 20000
  P 11 12 UNDEF 14

What the linker will supply is not checked against its field:

  $ relocs '.space 300 ! bra.b v ! .data ! .space 300 ! v:'
  P 12d b v 0

A difference that cannot be folded is worked out on the linker's stack:

  $ relocs 'a: .long b-a+1, 5-a, ext-k ! k = 3 ! .data ! b:'
  P 0 80 b 1
  P 0 80 a 0
  P 0 83 a 0
  P 0 41 a 0
  P 4 80 UNDEF 5
  P 4 80 a 0
  P 4 83 a 0
  P 4 41 a 0
  P 8 1 ext -3

The linker only knows what an equate or an alias stands for, on either side of a difference:

  $ relocs 'a: .long a - x ! x = ext+1'
  P 0 80 a -1
  P 0 80 ext 0
  P 0 83 ext 0
  P 0 41 ext 0
  $ relocs 'a: .long a - w ! .weakref w, t' | cut -d' ' -f4 | uniq
  a
  t

Big-endian data needs the big-endian stores:

  $ relocs 'a: .long b-a ! .data ! b: .long b-a ! .short b-a ! .byte b-a' -EB --relax | sed -n '4~4p'
  P 0 41 a 0
  D_1 0 50 a 0
  D_1 4 51 a 0
  D_1 6 46 a 0
  $ qs-cases -EB <<'EOF'
  > .data // .short k // .3byte k // .long e-s // k = 0x1234 // s: e: => D_1: 12 34 00 12 34 00 00 00 00
  > EOF

Small data is addressed from __gp, in units of the operand's size:

  $ relocs 'mov.l %gp(v)[r13], r1 ! mov.w r1, %GP(v+2)[r13] ! mov.b #1, %gp(v)[r13]' -msmall-data-limit | sed -n '1,5p;8p;12p'
  P 2 80 v 0
  P 2 80 __gp 0
  P 2 83 __gp 0
  P 2 4c __gp 0
  P 6 80 v 2
  P 6 4d __gp 0
  P a 44 __gp 0

For a linker that relaxes, every fixup is a relocation, and markers point out what may shrink:

  $ relocs 'a: mov.l #a, r1 ! beq a ! .balign 4 ! add #ext, r1 ! mov.l #x, %gp(v)[r13]' --relax -msmall-data-limit | grep -v __gp
  P 0 2d UNDEF 21
  P 2 1 a 0
  P 6 2d UNDEF 201
  P 7 b a 0
  P 8 2d UNDEF 11
  P a 1 ext 0
  P e 2d UNDEF a2
  P 10 80 v 0
  P 12 1 x 0
  P 8 2d UNDEF 10000002
  P 8 2d UNDEF 20000002
  P 16 2d UNDEF 10000002
  P 18 2d UNDEF 20000002

Those that the source asks for come last, in its order:

  $ relocs 'a: .reloc a+4, R_RX_DIR16, x+2 ! .reloc 1, R_RX_NONE ! .long y, 0'
  P 0 1 y 0
  P 4 3 x 2
  P 1 0 UNDEF 0

Each section gets its own, also one that has only those that the source asks for, between two
whose fixups make them:

  $ relocs '.long x ! .section .b,"a" ! .long 1 ! .reloc 0, R_RX_DIR32, y ! .section .c,"a" ! .long z'
  P 0 1 x 0
  .b 0 1 y 0
  .c 0 1 z 0

Faults:

  $ qs-cases <<'EOF'
  > .byte a, b // a = 255 // b = -256 => ff 00
  > nop // .byte a // a = 256 => Error: value of 256 too large for field of 1 bytes at 1
  > .byte a // a = -257 => Error: value of -257 too large for field of 1 bytes at 0
  > .long a // a = 0x100000000 => Error: value of 4294967296 too large for field of 4 bytes at 0
  > a: .short b-a // .data // b: => Error: can't resolve `b' {D_1 section} - `a' {P section}
  > .long -x => Error: can't resolve `0' {*ABS* section} - `x' {*UND* section}
  > .3byte a-b => Error: difference of two symbols only supported with .long, .short, or .byte
  > .quad x => Error: unsupported constant size 8
  > mov.l %gp(v)[r13], r1 => Error: unable to create __gp symbol: please re-assemble with the -msmall-data-limit option specified
  > add #%gp(v), r13, r1 => Error: this target has no relocation for OXL_RELOC_GPREL16
  > v: .long %gp(v) => Error: Unknown reloc in md_apply_fix: OXL_RELOC_GPREL16
  > .vtable_entry x, 4 => Error: this target has no relocation for OXL_RELOC_VTABLE_ENTRY
  > .reloc ext, R_RX_NONE => Error: invalid offset expression
  > .reloc 0, R_RX_DIR32, x // x = y // y = ext // nop => Error: invalid reloc expression
  > nop // .reloc 1, R_RX_NONE => Error: reloc not within (fixed part of) section
  > EOF
  $ qs-cases --relax <<'EOF'
  > a: mov.l #b-a, r1 // b: => Error: can't resolve `b' {P section} - `a' {P section}
  > x: .long -x => Error: can't resolve `0' {*ABS* section} - `x' {P section}
  > EOF
  $ relocs '.long -k ! k = 3' --relax
  P 0 1 UNDEF -3

A constant on the left of a difference is the addend of the absolute symbol, as without --relax,
and the linker works the difference out:

  $ relocs 'a: .long 5-a ! .short 5-x' --relax
  P 0 80 UNDEF 5
  P 0 80 a 0
  P 0 83 a 0
  P 0 41 a 0
  P 4 80 UNDEF 5
  P 4 80 x 0
  P 4 83 x 0
  P 4 43 x 0
  $ vk -Ttext 0x1000 -e 0 --defsym x=0x2000 a.out -o a.elf && vellox -s -j .text a.elf | tail -1 | cut -c7-19
  05f0ffff 05e0

An error in the fixups stops the write-out before the symbol table and the relocations, so an
object kept with -Z has neither:

  $ printf 'l: nop\n.byte a\na = 300\n.long l\n' > bad.s
  $ qs -Z bad.s -o bad.o
  bad.s: Assembler messages:
  bad.s:2: Error: value of 300 too large for field of 1 bytes at 1
  [1]
  $ elf-headers sections bad.o .symtab .relaP
  $ sed s/300/3/ bad.s > good.s && qs good.s -o good.o
  $ elf-headers sections good.o .symtab .relaP | cut -d' ' -f1,2
  .symtab SYMTAB
  .relaP RELA
