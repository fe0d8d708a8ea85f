A branch takes the shortest form that reaches its target, on both sides of every limit:

  $ qs-branches
  bra 4@-32772 3@-32768 2@-128 1@2 2@10 3@126 4@32765
  bsr 4@-32772 3@-32768 4@32765
  beq 5@-32772 3@-32768 2@-128 1@2 2@10 3@126 5@32765
  bne 5@-32772 3@-32768 2@-128 1@2 2@10 3@126 5@32765
  bgt 6@-32772 5@-32766 2@-128 5@126 6@32763
  bltu 6@-32772 5@-32766 2@-128 5@126 6@32763

A linker that relaxes cannot work with the one-byte form:

  $ qs-branches --relax | sed -n 1,3p
  bra 4@-32772 3@-32768 2@-128 3@126 4@32765
  bsr 4@-32772 3@-32768 4@32765
  beq 5@-32772 3@-32768 2@-128 3@126 5@32765

A target that the linker supplies, or may replace, gets the longest single instruction:

  $ qs-cases <<'EOF'
  > bra ext // bsr ext // beq ext // bgt ext => 04 00 00 00 05 00 00 00 3a 00 00 2a 00
  > .global g // g: bne g => 3b 00 00
  > EOF

When an alignment holds the target in place, two sizes call for each other, and the longer stays:

  $ printf '.space 5\nbra t\n.balign 16\nt: bra u\n.space 4\n.balign 16\n.space 112\nu:\n' | qs
  $ vellox -d a.out | grep bra | cut -f2
  2e 0b * (glob)
  38 80 00 * (glob)

A distance that its field cannot hold is an error:

  $ qs-cases <<'EOF'
  > bra.b t // .space 126 // t: => Error: value of 128 too large for field of 1 bytes at 1
  > t: .space 32769 // bra.w t => Error: value of -32769 too large for field of 2 bytes at 32770
  > bra t // .space 0x7ffffc // t: => Error: value of 8388608 too large for field of 3 bytes at 1
  > bgt alias // alias = t // .space 126 // t: => Error: value of 128 too large for field of 1 bytes at 1
  > bra.s t // .space 11 // t: => Error: jump not 3..10 bytes away (is 12)
  > EOF

So is a short branch that the linker is left to finish, to an address or to another section:

  $ qs-cases <<'EOF'
  > bra.s 12 => Error: jump not 3..10 bytes away (is 12)
  > nop // bra.s 5 => 03 0c
  > .space 16 // bra 5 => Error: jump not 3..10 bytes away (is -11)
  > beq.s t // .section .text2,"ax" // .space 2 // t: => Error: jump not 3..10 bytes away (is 2)
  > EOF

Only the distance between two labels shortens an immediate, and not behind a displacement:

  $ qs-cases <<'EOF'
  > a: mov.l #b-a, r1 // b: => fb 16 03
  > a: cmp #b-a+125, r1 // b: => 76 01 81 00
  > a: max #b-a+0x8000, r1 // b: => fd 7c 41 06 80 00
  > a: mov.l #b-a, 4[r2] // b: => f9 22 01 07 00 00 00
  > mov.l #k, r1 // sub #k, r1 // k = 1 => fb 12 01 00 00 00 70 11 ff ff ff ff
  > EOF

Labels on both sides of a long-form displacement are not a known distance apart while reading:

  $ qs-cases <<'EOF'
  > a: mov.l 4[r1], r2 // b: .if b-a // .endif => a8 1a
  > a: mov.l 4[r9], r2 // b: .if b-a // .endif => Error: non-constant expression in ".if" statement
  > EOF

Padding and spaces follow the code in front of them:

  $ qs-cases <<'EOF'
  > bra t // .balign 4, 0xaa // t: nop => 0c aa aa aa 03 00 00 00
  > a: bra t // t: .space t-a, 7 // .org 6, 8 // nop => 2e 02 07 07 08 08 03
  > .byte 1 // .balign 4, 0, 2 // .byte 2 => 01 02 00 00
  > .data // .space e-s // .text // s: bra s // e: => 2e 00 // D_1: 00 00
  > .text 2 // .byte 2 // .text 1 // .byte 1 // .text 2 // .byte 3 => 01 02 03
  > .space 4 // .org 2 => Error: attempt to move .org backwards
  > .space n // nop // n = -1 => Warning: .space or .fill with negative value, ignored // 03
  > .space ext => Error: .space specifies non-absolute value
  > .bss // .space 0x80000000 // .space 0x80000000 => Fatal error: can't write case.o: File too big
  > .bss // .fill 0x2000000000000000, 8 => Fatal error: can't write case.o: File too big
  > EOF
  $ printf '.byte 1\n.balignw 4, 0x1234\n' | qs 2>&1 | uniq
  {standard input}: Assembler messages:
  {standard input}:2: Error: alignment padding (3 bytes) not a multiple of 2

Neither is judged before the layout has settled:

  $ qs-cases <<'EOF'
  > .space e-s-2, 7 // s: .space n, 8 // e: // n = 3 => 07 08 08 08
  > beq t // .org 3, 8 // .space 1 // .org 11 // t: => 20 0b 08 00 00 00 00 00 00 00 00
  > beq t // .org 1 // .space 1 // .org 11 // t: => Error: attempt to move .org backwards
  > EOF

A LEB128 number that an alignment keeps flipping between two sizes gets more padding:

  $ printf '.data\n.uleb128 e-s\ns: .space 125\n.balign 4\n.byte 0\ne:\n' | qs && elf-tables symbols a.out s e
  s 2 0 LOCAL D_1
  e 85 0 LOCAL D_1
  $ vellox -s -j D_1 a.out | grep ' 0000 ' | cut -c7-10
  8301

A layout that never settles is given up, within a section and between sections:

  $ qs-cases <<'EOF'
  > s: .space e-s+1 // e: => Fatal error: Infinite loop encountered whilst attempting to compute the addresses of symbols in section P
  > a: .space d-c+1 // b: .data // c: .space b-a // d: => Fatal error: Infinite loop encountered whilst attempting to compute the addresses of symbols in section P
  > EOF

With -R the data section's bytes, labels and relocations move behind the code:

  $ printf 'nop\n.section D_1\n.balign 4\nv: .long ext\n' | qs -R
  $ elf-tables symbols a.out v; elf-tables relocs a.out
  v 4 0 LOCAL P
  P 4 1 ext 0
