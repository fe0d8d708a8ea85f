A label may be defined again only at the same place, or over something that gives way:

  $ qs-cases <<'EOF'
  > a: a: .La: .La: nop => 03
  > a: nop // a: => Error: symbol `a' is already defined
  > .La: nop // .La: => Error: symbol `.La' is already defined
  > .data // P: => Error: symbol `P' is already defined
  > a = 1 // .byte a // a: .byte .-a => 01 00
  > .comm buf, 4 // buf: => Error: symbol `buf' is already defined as "*COM*"/4
  > EOF
  $ printf '.comm buf, 4\n.data\n.byte 0\nbuf:\n' | qs && elf-tables symbols a.out buf
  buf 1 0 GLOBAL D_1

A local label is written only if a relocation needs it, and then takes its place in the table last:

  $ printf '.La: .Lb: a: .long .La\n1: b: k = 1\n' > a.s
  $ names() { qs a.s "$@" && elf-tables symbols a.out | cut -d' ' -f1 | xargs; }
  $ names; names -L; names --strip-local-absolute
  a b k .La
  .La .Lb a b k
  a b .La

An equate to something undefined is not written; relocations name what it stands for:

  $ printf 'x = ext+4\ny = x+1\n.weakref w, target\n.long y, w+2\n' | qs
  $ elf-tables symbols a.out; elf-tables relocs a.out
  ext 0 0 GLOBAL UNDEF
  target 0 0 WEAK UNDEF
  P 0 1 ext 5
  P 4 1 target 2

An exported symbol is written even when its value comes from later definitions:

  $ printf '.global x, y\nx = a+b\ny = l+b\nnop\nl: a = 1\nb = 2\n' | qs && elf-tables symbols a.out x y
  x 3 0 GLOBAL ABS
  y 3 0 GLOBAL P

  $ qs-cases <<'EOF'
  > x = c+1 // .comm c, 4 => Error: Local symbol `x' can't be equated to common symbol `c'
  > x = . // .long x // x = . => Error: redefined symbol cannot be used on reloc
  > v = 1 // f == v+v // .byte f // v = 2 // .byte f => 02 04
  > EOF
