A symbol that is assigned again keeps its old value for earlier uses. A forward reference is
evaluated at each use:

  $ qs-cases <<'EOF'
  > .set x, 1 // .byte x // x = x + 1 // .byte x // .equ x, 7 // .byte x => 01 02 07
  > y = 1 // x == y + 4 // .byte x // y = 2 // .byte x => 05 06
  > .eqv x, y + 4 // .byte x // y = 3 => 07
  > .eqv b, u * 2 // .byte b // .eqv u, v * 1 // .set v, 1 // .byte b // .set v, 3 // .byte b //
  >   .byte b => 02 02 06 06
  > .eqv a0, x * 1 // .eqv a1, a0 * 2 // .long a1 // x = e - s // .long a1 // x = 3 // .long a1 //
  >   s: nop // e: => 02 00 00 00 02 00 00 00 06 00 00 00 03
  > .lsym x, 2 * 3 // .byte x => 06
  > len = b - a // n = len + 1 // a: nop // b: .fill n, 1, 7 // .org n + 2 => 03 07 07 00
  > .equiv y, 1 // .equiv y, 2 => Error: symbol `y' is already defined
  > a: a = 1 => Error: symbol `a' is already defined
  > .set , 1 // .set x 1 // x = // y = 1.5 => Error: expected symbol name //
  >   Error: expected comma after "x" // Error: missing expression // Error: floating point number invalid
  > .lsym x, y => Error: bad expression
  > .comm c, 4 // x = c => Error: `x' can't be equated to common symbol 'c'
  > .global => Error: expected symbol name
  > EOF

Each link of a long chain of forward references is captured once, not again at every later link:

  $ awk 'BEGIN { print ".eqv a0, e - s"
  >   for (i = 1; i < 50000; i++) printf ".eqv a%d, a%d + e - s\n", i, i - 1
  >   print ".long a49999\ns: nop\ne:" }' > chain.s
  $ timeout 60 qs chain.s && vellox -s -j P a.out | grep '^ 0000' | cut -c7-17
  50c30000 03

An alias of a label follows the label wherever relaxation puts it, and a symbol that is built on an
unfinished expression waits for it:

  $ cat > alias.s <<'EOF'
  >         .global n
  > start:  bra far
  > label:  nop
  > alias = label + 1
  > step = label
  > step = step + 2
  > len = end - start
  > n = len + 1
  > m = len + 2
  >         .space 200
  > far:    .long n
  > end:
  > EOF
  $ qs alias.s && elf-tables symbols a.out alias step len m n
  alias 4 0 LOCAL P
  step 5 0 LOCAL P
  len d0 0 LOCAL ABS
  m d2 0 LOCAL ABS
  n d1 0 GLOBAL ABS

The target of a weak reference is weak unless it is also named directly:

  $ printf '.weakref a, t\n.weakref b, u\n.weakref c, v\n.long a, b, u\n' | qs
  $ elf-tables symbols a.out
  t 0 0 WEAK UNDEF
  u 0 0 GLOBAL UNDEF
  $ printf '.weakref a, b\n.weakref b, a\n' | qs 2>&1 | tail -1
  {standard input}:2: Error: b: would close weakref loop: b => a => b

Common symbols keep their alignment as their value. Local ones go behind the rest of bss:

  $ cat > common.s <<'EOF'
  > .comm c 64, 8
  > .comm c, 32, 8
  > .lcomm one, 1
  > .lcomm four, 5
  > .local own
  > .comm own, 2, 16
  > .bss
  > .space 2
  > EOF
  $ qs common.s && elf-tables symbols a.out c one four own
  common.s: Assembler messages:
  common.s:2: Warning: size of "c" is already 64; not changing to 32
  c 8 40 GLOBAL COMMON
  one 2 1 LOCAL B_1
  four 4 5 LOCAL B_1
  own 10 2 LOCAL B_1
  $ qs-cases <<'EOF'
  > .bss 1 // .byte 0 // .lcomm a, 1 // .text // .byte a => 01 // B_1: 2 bytes
  > .lcomm a, 1 // .lcomm b, 3 => B_1: 6 bytes
  > .lcomm a, 1 // .lcomm b, 9 => B_1: 24 bytes
  > .comm c, -4 => Warning: size (-4) out of range, ignored
  > .comm c // .comm d, 4, // .comm e, 4, "x" // f: .comm f, 4 => Error: missing size expression //
  >   Error: expected alignment after size // Error: bad .common segment "x" //
  >   Error: symbol `f' is already defined
  > .local c // .comm c, 4, 3 => Error: alignment not a power of 2
  > .weak c // .xcom c, 4 => Error: symbol `c' can not be both weak and common
  > EOF

In MRI mode, labels and space make up a common block:

  $ printf '.common block\n.ds.l 2\nfield: .ds.w 1\n.text\n.long field\n' | qs -M
  $ elf-tables symbols a.out block | cut -d' ' -f3-; elf-tables relocs a.out
  a GLOBAL COMMON
  P 0 1 block 8

Explicit relocations:

  $ printf 'nop\na: .long 0\n.reloc a + 1, R_RX_DIR16, ext + 2\n.reloc 0, R_RX_NONE\n' | qs
  $ elf-tables relocs a.out
  P 2 3 ext 2
  P 0 0 UNDEF 0
  $ qs-cases <<'EOF'
  > .reloc // .reloc 0 // .reloc 0, R_X // .reloc 0, R_RX_NONE, 1.5 =>
  >   Error: missing or bad offset expression // Error: missing reloc type //
  >   Error: unrecognized reloc type // Error: bad reloc expression
  > EOF
