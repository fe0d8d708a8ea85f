Entries follow a header that counts them and their strings:

  $ cat > own.s <<'EOF'
  > .stabs "x:G1", 32, 0, 0, 5
  > nop
  > lab: .stabn 68, 0, 5, lab
  > nop
  > .stabd 68, 0, 7
  > EOF
  $ qs own.s && elf-tables stabs a.out
  0 3 c own.s
  20 0 5 x:G1
  44 5 1
  44 7 2
  $ elf-tables relocs a.out | cut -d' ' -f1-3
  .stab 20 1
  .stab 2c 1
  $ qs-cases <<'EOF'
  > .xstabs "x", "", 1, 2, 3, 4 => x: 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 02 03 00 04 00 00 00 //
  >   xstr: 00 63 61 73 65 2e 73 00
  > .stabn 1, 2 // .xstabs "x" // .stabd 1, 2, 70000 => Warning: .stabn: missing comma //
  >   Error: comma missing in .xstabs //
  >   Warning: .stabd: description field '11170' too big, try a different debug format
  > .section .stab.own // .byte 1 => .stab.own: 01
  > .endfunc // .func a // .func b => Error: missing .func // Error: .endfunc missing for previous .func
  > EOF

With --gstabs each line of code gets an entry, counted from the start of its function if it is in
one. Their labels leave dollar labels in scope:

  $ echo nop > more.inc
  $ cat > 'q"\.s' <<'EOF'
  > nop ! nop
  > .func f
  > _f: nop
  > 1$: nop
  > bra 1$
  > .endfunc
  > .include "more.inc"
  > EOF
  $ qs --gstabs+ --debug-prefix-map "$PWD=/src" 'q"\.s' && elf-tables stabs a.out | tail -n +2
  64 0 0 /src/
  64 0 0 q"\.s
  44 1 0
  80 0 0 void:t1=1
  24 3 2 f:F1
  44 3 0
  44 4 1
  44 5 2
  24 0 4
  84 0 6 more.inc
  44 1 6
