Line programs and entries written by hand. The code is sixteen one-byte instructions, and `lines`
shows each change of function or line with the address at which it comes.

  $ lines() {
  >   vellox -dl "$@" | awk '/^ +[0-9a-f]+:/ { if (new) print $1 new; new = "" }
  >                          /\(\):$|:[0-9]+$/ { new = new " " $0 }'
  > }
  $ cat > common.s <<'END'
  > 	.fill 16, 1, 3
  > 	.macro at address
  > 	.byte 0, 5, 2
  > 	.long \address
  > 	.endm
  > 	.macro row address, lines
  > 	at \address
  > 	.byte 3, \lines, 1
  > 	.endm
  > 	.macro stop address
  > 	at \address
  > 	.byte 0, 1, 1
  > 	.endm
  > 	.macro program range=14
  > 	.section .debug_line
  > 	.long 9f - . - 4
  > 	.byte 2, 0, 0, 0, 0, 0, 1, 1, -5, \range, 10, 0, 1, 1, 1, 1, 0, 0, 0, 1
  > 	.ascii "sub\0/abs\0\0a.c\0\0\0\0b.h\0\1\0\0c.h\0\2\0\0\0"
  > 	.endm
  > 	.macro unit version=2
  > 	.section .debug_INFO
  > 	.long 8f - . - 4
  > 	.byte \version, 0, 0, 0, 0, 0, 4, 1, 0, 16
  > 	.asciz "host.:/home"
  > 	.endm
  > 	.section .debug_abbrev
  > 	.byte 1, 0x11, 1, 0x10, 0x0b, 0x12, 0x0b, 0x1b, 0x08, 0, 0 ; unit: lines, end, directory
  > 	.byte 2, 0x2e, 0, 0x11, 0x0b, 0x12, 0x0b, 0x31, 0x16, 0, 0 ; function: start, end, origin
  > 	.byte 3, 0x2e, 0, 0x47, 0x11, 0, 0                         ; function: specification
  > 	.byte 4, 0x2e, 0, 0x03, 0x08, 0, 0                         ; function: name
  > 	.byte 5, 0x2e, 0, 0x03, 0x08, 0x55, 0x0b, 0, 0, 0          ; function: name, ranges
  > END

The assembler adds a line program of its own to a file with entries, so they are disguised:

  $ build() { cat common.s - | tr '|' '\n' | qs -o a.o && sed -i s/debug_INFO/debug_info/ a.o; }

A sequence that ends at the address of its last row does not hide a lower one that follows:

  $ build <<'END'
  > unit | 8: | program
  > .byte 4, 3 | row 12, 39 | row 14, 1 | stop 14
  > .byte 4, 7 | row 1, 49 | stop 2
  > 9:
  > END
  $ lines a.o
  OXL: Dwarf Error: mangled line number section (bad file number).
  1: <unknown>:50
  c: /abs/c.h:40

A problem found while a line is looked up is reported after the lines that come before it:

  $ vellox -dl a.o 2>&1 | sed -n '/<P>:$/,/^ *1:/p' | cut -f1,3
  00000000 <P>:
  OXL: Dwarf Error: mangled line number section (bad file number).
     0:	nop
  <unknown>:50
     1:	nop

Of two rows for one address the later counts. A sequence inside another is dropped, and one that
overlaps it is trimmed:

  $ build <<'END'
  > unit | 8: | program
  > row 4, 4 | row 4, 1 | stop 8
  > row 5, 19 | stop 7
  > .byte 4, 2 | row 6, 29 | stop 10
  > 9:
  > END
  $ lines a.o | tee expected
  4: /home/a.c:6
  8: /home/sub/b.h:30

Compressed sections, and a separate debugging file, give the same answers:

  $ repack-debug compress a.o > packed.s; (echo '.fill 16, 1, 3'; cat packed.s) | qs -o packed.o
  $ lines packed.o | diff - expected
  $ diff <(vellox -WiL a.o | tail -n +3) <(vellox -WiL packed.o | tail -n +3 | sed s/zdebug/debug/)
  $ mkdir .debug; cp a.o .debug/a.dbg
  $ (echo '.fill 16, 1, 3'; repack-debug link .debug/a.dbg) | qs -o linked.o
  $ lines linked.o | diff - expected

A function is named through its origin and that one's specification. A reference of 0, or one that
goes round in a circle, gives no name:

  $ build <<'END'
  > unit
  > .byte 4, 'f', 0, 3, 26, 3, 31
  > .byte 2, 0, 4, 0x11, 29
  > .byte 2, 4, 8, 0x11, 31
  > .byte 2, 8, 12, 0x10, 0, 0, 0, 0
  > .byte 0 | 8: | program | row 0, 0 | row 4, 1 | row 8, 1 | stop 12 | 9:
  > END
  $ lines a.o
  0: f(): /home/a.c:1
  4: /home/a.c:2
  8: /home/a.c:3

Touching ranges are joined in any order, so `g` is the shorter. A list that is named over and over
is not read without end:

  $ ranged() {
  >   build <<END
  > .section .debug_ranges | $1 | .long 0, 0
  > unit | $2 | .byte 0 | 8: | program | row 0, 0 | stop 16 | 9:
  > END
  > }
  $ ranged '.long 4, 8, 8, 12, 0, 4, 0, 0, 2, 11' ".byte 5, 'g', 0, 32, 5, 'f', 0, 0"; lines a.o
  0: f(): /home/a.c:1
  2: g():
  b: f():
  $ ranged '7: .rept 8000 | .long . - 7b + 16, . - 7b + 16 | .endr' ".rept 9000 | .byte 5, 'f', 0, 0 | .endr"
  $ lines a.o
  0: /home/a.c:1

Damage is reported once, and the units before it still answer:

  $ echo 'unit | 8: | unit 4 | 8: | program | row 0, 0 | stop 2 | 9:' | build; lines a.o
  OXL: Dwarf Error: found dwarf version '4', this reader only handles version 2 and 3 information.
  0: /home/a.c:1
  $ for damage in 'program 0 | .byte 20' 'program | .byte 0, 1, 9' 'program | .byte 0, 5, 2' \
  >     '.section .debug_line_not' '.section .zdebug_line | .ascii "ZLIB"'; do
  >   echo "unit | 8: | $damage | 9:" | build; lines a.o
  > done
  OXL: Dwarf Error: mangled line number section.
  OXL: Dwarf Error: mangled line number section.
  OXL: Dwarf Error: mangled line number section.
  OXL: Dwarf Error: Can't find .debug_line section.
  OXL: Dwarf Error: unable to decompress .zdebug_line section.
  $ echo 'unit | .byte 9 | 8: | program | 9:' | build; lines a.o
  OXL: Dwarf Error: Could not find abbrev number 9.

DWARF 1. The second unit ends exactly at the end of the section:

  $ cat > one.s <<'END'
  > 	.fill 16, 1, 3
  > 	.macro entry tag, name, low, high, sibling, lines
  > 	.long 1f - .
  > 	.short \tag, 0x38
  > 	.asciz "\name"
  > 	.short 0x111 | .long \low | .short 0x121 | .long \high
  > 	.short 0x12 | .long \sibling | .short 0x106 | .long \lines
  > 1:
  > 	.endm
  > 	.section .debug
  > top:	entry 0x11, a.c, 0, 8, next-top, 0
  > 	entry 0x06, f, 2, 6, SIBLING, 0
  > next:	.long 4
  > 	entry 0x11, b.c, 8, 12, 0, second-lines
  > 	.section .line
  > lines:	.long 38, 0, 10 | .short 0 | .long 0, 11 | .short 0 | .long 4, 0 | .short 0 | .long 8
  > second:	.long LENGTH, 8, 20 | .short 0 | .long 1, 0 | .short 0 | .long 4
  > END
  $ one() { sed "s/SIBLING/$1/; s/LENGTH/$2/" one.s | tr '|' '\n' | qs -o one.o && lines one.o; }
  $ one 0 28
  0: a.c:10
  2: f():
  4: a.c:11
  9: b.c:20

A sibling that leads backwards, or a line table longer than its section, finds nothing:

  $ one 4 29

Nor does an entry with a block that runs past the section:

  $ sed -i 's/^next:.*/next: .long 12 | .short 0x0b, 4 | .long 1000/' one.s
  $ one 0 28 | tail -1
  4: a.c:11
