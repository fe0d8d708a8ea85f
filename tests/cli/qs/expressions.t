Shifts rank with "*"; "&", "|" and "^" share a rank above "+"; a true comparison is -1:

  $ qs-cases <<'EOF'
  > .byte 8-3-2, 2+3*4, 1<<2+1, 1+2&6, 1|2&2, 6^3*1, [1+2]*(3) => 03 0e 05 03 02 05 09
  > .byte 3<4, 3>4, 5!=5, 5<>6, 2<=2, 2>=3, 1==1, 1||0&&0, 2&&3 => ff 00 00 ff ff 00 ff 01 01
  > .byte -7/2, -7%2, ~1, - -1, +1, 'A => fd ff fe 01 01 41
  > .quad -8>>1 => fc ff ff ff ff ff ff 7f
  > .long y>>1 // y = -8 => fc ff ff ff
  > .quad 0x8000000000000000/-1, 0x8000000000000000%-1 => 00 00 00 00 00 00 00 80 00 00 00 00 00 00 00 00
  > .sleb128 1-2, 2*-3, 1+-2 => 7f 7a 7f
  > EOF

A suffix gives the radix; a leading zero does not:

  $ qs-cases <<'EOF'
  > .byte 010, 0x1F, 1Fh, 0Bh, 101B, 17o, 17Q, 99D, 0 => 0a 1f 1f 0b 05 0f 0f 63 00
  > .byte 0x, 0B, 0h, 0d, 0abh, 1Ah, 11B => 00 00 00 00 ab 1a 03
  > .quad 18446744073709551615 => ff ff ff ff ff ff ff ff
  > .octa 18446744073709551617 => 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00
  > .octa 2000000000000000000001o => 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00
  > .octa 0x4_3_2_1 => 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00
  > .long 0x0_0_0_5 => 05 00 00 00
  > .long 0x1_2 => Error: a bignum with underscores must have exactly 4 words // Warning: value 0x100000002 truncated to 0x2
  > .long 0x0_0_0_000000001 => Error: a bignum with underscores may not have more than 8 hex digits in any word
  > .byte 0b101 => Error: junk at end of line, first unrecognized character is `1'
  > EOF

Untidied input keeps the byte after a quote as it stands, sign and backslash included:

  $ printf "#NO_APP\n.long '\377\n.byte '\\\\,1\n" | qs && vellox -s -j P a.out | tail -1 | cut -c7-19
  ffffffff 5c01

The start and the size of a section, in any case, are left to the linker:

  $ printf '.long .startof.(P), .SizeOf. ( P ) + 4\n' | qs && vellox -r a.out | grep R_RX
  00000000 R_RX_DIR32        .startof.P
  00000004 R_RX_DIR32        .sizeof.P+0x00000004

Faults leave a usable value:

  $ qs-cases <<'EOF'
  > .byte 7/0 => Warning: division by zero // 07
  > .byte 1<<64 => Warning: shift count out of range (64 is not between 0 and 63) // 00
  > .byte 1+ => Warning: missing operand; zero assumed // 01
  > .byte 99999999999999999999+1 => Warning: left operand is a bignum; integer 0 assumed // 01
  > .byte 2-1.5 => Warning: right operand is a float; integer 0 assumed // 02
  > .byte - => Warning: Unary operator - ignored because bad operand follows // Warning: zero assumed for missing expression // 00
  > .byte (1 => Error: missing ')'
  > .byte @ => Error: bad expression
  > .long .sizeof.(x => Error: syntax error in .startof. or .sizeof.
  > a: .data // b: .long a+b => Error: operation combines symbols in different segments
  > EOF

Numbered labels, and dollar labels, whose scope ends at the next ordinary label:

  $ qs-cases <<'EOF'
  > 1: .byte 1f-1b // 1: .byte 1b-1f // 1: => 01 ff
  > .byte 0b, 0f-. // 0: nop // .byte .-0b => 00 01 03 01
  > 1$: .byte 2$-1$ // 2$: a: .byte 1$-a, 0 // 1$: => 01 02 00
  > .byte 7b => Error: backward ref to unknown label "7:"
  > .long 12f => Error: local label `"12" (instance number 1 of a fb label)' is not defined
  > 3$: a: .long 3$ => Error: local label `"3" (instance number 2 of a dollar label)' is not defined
  > EOF

A directive that needs a constant sees through definitions and across fixed bytes:

  $ qs-cases <<'EOF'
  > x == y*2+1 // y = 3 // .fill 1, 1, x // .if x==7 // nop // .endif => 07 03
  > nop // a: .space 3 // b: // p == a+1 // .fill 1, 1, b-p => 03 00 00 00 02
  > .fill 1, 1, ext*0 // .fill 1, 1, (ext==ext)&2 // .fill 1, 1, ext-ext+3 => 00 02 03
  > a: bra a // b: .fill 1, 1, b-a => Error: bad or irreducible absolute expression
  > EOF

Values that are only known at the end:

  $ qs-cases <<'EOF'
  > .byte x // x = e-s // s: bra s // e: => 02 2e 00
  > n = a+b // m = n*2 // .byte m // a = 1 // b = 2 => 06
  > p = s+k // .byte e-p // s: nop // nop // e: // k = 1 => 01 03 03
  > a = b // b = a // .long a => Error: symbol definition loop encountered at `a'
  > .byte 4/y // y = 0 => Error: division by zero
  > x = 4/y // y = 0 => Error: division by zero when setting `x'
  > x = y+z // y: z: => Error: invalid sections for operation on `y' and `z' setting `x'
  > .comm c, 4 // .comm d, 8 // x = c-d => Error: invalid sections for operation on `c' and `d' setting `x'
  > x = -y // y: => Error: invalid section for operation on `y' setting `x'
  > y: .long ~y => Error: invalid section for operation on `y'
  > .uleb128 ext+300 => Error: attempt to get value of unresolved symbol `ext'
  > lab: bra -lab => Error: can't resolve `0' {*ABS* section} - `lab' {P section}
  > .long ext*2 => Error: undefined symbol `ext' in operation
  > EOF

Neither depth nor sharing is a problem:

  $ last_word() { qs && vellox -s -j P a.out | tail -1 | cut -c7-14; }
  $ { echo '.long a1'; seq 100000 | awk '{ print "a" $1 " = a" $1+1 "+1" }'; echo 'a100001 = 0'; } | last_word
  a0860100
  $ { echo 'f == 1'; echo 'a0 = k'; seq 200 | awk '{ print "a" $1 " = a" $1-1 "|a" $1-1 }'
  >   echo 'k = 5'; echo '.fill 1, 4, a200'; echo '.space a200-5'; } | last_word
  05000000
  $ { echo 'k = 1'; echo 'a0 == k*2'; seq 60 | awk '{ print "a" $1 " == a" $1-1 "|a" $1-1 }'
  >   echo 'k = 3'; echo '.long a60'; } | last_word
  06000000
  $ python3 -c 'print(".byte", "(" * 100000, "1")' | qs
  {standard input}: Assembler messages:
  {standard input}:1: Error: bad expression
  [1]
