Integers:

  $ qs-cases <<'EOF'
  > .byte 1, -1 // .short 0x102 // .3byte 0x10203 // .word 1 => 01 ff 02 01 03 02 01 01 00 00 00
  > .addr 1 // .lword "ab" // .dc.a 2 // .2byte 3 => 01 00 00 61 62 02 00 00 00 03 00
  > .int 1 // .fixed 1 // .bss // a: .blkb 1 // b: .blkf 1 // c: .blkl 1 // d: .blkd 1 // e: .text //
  >   .byte b - a, c - b, d - c, e - d => 01 00 00 00 00 00 80 3f 01 04 04 08 // B_1: 17 bytes
  > .byte 256 => Warning: value 0x100 truncated to 0x0 // 00
  > .short -0x8001 => Warning: value 0xffffffffffff7fff truncated to 0x7fff // ff 7f
  > .byte 1,,2 => Warning: zero assumed for missing expression // 01 00 02
  > .long 1.5 => Error: floating point number invalid
  > .octa -1+2 => 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
  > .octa -2 => fe ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff
  > .octa 0xffffffffffffffff => ff ff ff ff ff ff ff ff 00 00 00 00 00 00 00 00
  > .octa -0x10000000000000000 => 00 00 00 00 00 00 00 00 ff ff ff ff ff ff ff ff
  > .long 0x10000000000000002 => Warning: bignum truncated to 4 bytes // 02 00 00 00
  > .3byte 0x10000000000000002 => Error: bignum invalid
  > .rva 1 => Fatal error: rva without symbol
  > EOF
  $ echo '.rva ext' | qs 2>&1 | grep -c 'Error: '
  1

LEB128 numbers:

  $ qs-cases <<'EOF'
  > .uleb128 0, 127, 624485 // .sleb128 -123456, 63, 64, -64, -65 => 00 7f e5 8e 26 c0 bb 78 3f c0 00 40 bf 7f
  > .sleb128 -1+2 => 01
  > .sleb128 0xffffffffffffffff => ff ff ff ff ff ff ff ff ff 01
  > .uleb128 0x400000000000000000 => 80 80 80 80 80 80 80 80 80 80 01
  > .sleb128 -0x400000000000000000 => 80 80 80 80 80 80 80 80 80 80 7f
  > .uleb128 later // later = 300 => ac 02
  > .uleb128 ext // .sleb128 ext - 1 => Error: attempt to get value of unresolved symbol `ext' //
  >   Error: attempt to get value of unresolved symbol `ext'
  > EOF

Floating values and strings:

  $ qs-cases <<'EOF'
  > .float 1.5, 0f-2 // .double 1 => 00 00 c0 3f 00 00 00 c0 00 00 80 3f
  > .dc.d 0d:3f_f8 // .dcb.s 2, 1 => 00 00 00 00 00 00 f8 3f 00 00 80 3f 00 00 80 3f
  > .float 0f:1122334455 => Warning: floating point constant too large
  > .dc.x 1 => Error: bad floating literal: Unrecognized or unsupported floating point constant
  > .dcb.s 2 => Error: missing value
  > .ascii "ab", "c" <10> // .asciz "d" "e" // .string16 "f" => 61 62 63 0a 64 00 65 00 66 00 00 00
  > .ascii <1 => Error: expected <nn>
  > .float 0f:3f8 // .string32 "a" // .fill 1, 3, 0x11223344 =>
  >   00 00 80 3f 61 00 00 00 00 00 00 00 44 33 22
  > .struct 0 // .ascii "a" // .byte 1 => Error: strings must be placed into a section //
  >   Error: attempt to store value in absolute section
  > EOF

The same in big-endian data:

  $ qs-cases --EB --m64bit-doubles <<'EOF'
  > .short 0x102 // .string16 "a" // .fill 1, 2, 0x304 // .float 0f:1122 => 01 02 00 61 00 00 03 04 11 22 00 00
  > .double 1 => 3f f0 00 00 00 00 00 00
  > .string32 "a" // .fill 1, 8, 0x11223344 => 00 00 00 61 00 00 00 00 11 22 33 44 00 00 00 00
  > .octa 0x10000000000000002 => 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 02
  > EOF

Space and fills. A count that is only known later still counts in the directive's units:

  $ qs-cases <<'EOF'
  > .space 2, 7 // .blka 1 // .ds.w 2, 0x102 => 07 07 00 00 00 02 01 02 01
  > .blkw n // .space n, 1 // n = 2 => 00 00 00 00 01 01
  > .space -1 => Warning: .space repeat count is zero, ignored
  > .blkw n, 1 => Error: unsupported variable size or fill value
  > .blkw 1 << 60, 1 => Fatal error: can't write case.o: File too big
  > .struct 0 // .blkw 1 << 30, 1 => Error: attempt to store value in absolute section
  > .fill 2, 2, 258 // .fill 1, 8, -1 // .fill 0 => 02 01 02 01 ff ff ff ff 00 00 00 00
  > .fill 1, 9 => Warning: .fill size clamped to 8 // 00 00 00 00 00 00 00 00
  > .fill -1 // .fill 1, -1 // .fill n => Warning: repeat < 0; .fill ignored //
  >   Warning: size negative; .fill ignored // Warning: symbol "n" undefined; zero assumed
  > a: nop // .balign 2 // b: .fill b - a, 2, 5 => 03 00 05 00 05 00
  > .struct 4 // .blkw 1 // a: .balign 4 // .float 0 // .fill 2, 2 // b: .text // .byte a, b => 06 10
  > .struct 0 // .space n => Error: space allocation too complex in absolute section
  > EOF

A value is repeated one copy at a time, so a count that the section could not hold within the
largest file that the assembler may write is refused before the first copy:

  $ echo '.blkw 1 << 30, 1' > big.s
  $ (ulimit -f 1024; qs big.s -o big.o)
  big.s: Assembler messages:
  big.s:1: Fatal error: can't write big.o: File too big
  [1]
  $ test ! -e big.o

Alignment and origin. A section ends on its own alignment:

  $ qs-cases <<'EOF'
  > nop // .align // nop // .p2align 2, 9 // nop => 03 00 03 09 03 00 00 00
  > .short 1 // .balignw 8, 0x1234 => 01 00 34 12 34 12 34 12
  > nop // .balign 4,, 2 // nop => 03 03 00 00
  > .balignl 4 => Warning: expected fill pattern missing
  > .balign 12 => Error: alignment not a power of 2
  > .p2align 40 // .err => Warning: alignment too large: 31 assumed // Error: .err encountered
  > nop // .org 3, 7 // . = . + 2 // nop => 03 07 07 00 00 03
  > .data // a: .text // .org a => Error: invalid segment "D_1"
  > .org => Error: expected address expression
  > EOF

Binary files:

  $ mkdir inc; printf abcde > inc/f
  $ qs-cases -I inc <<'EOF'
  > .incbin "f", 3 // .incbin "inc/f", 1, 2 => 64 65 62 63
  > .incbin "f", 0, 0 => Warning: .incbin count zero, ignoring `f'
  > .incbin "f", 6 => Error: skip (6) or count (-1) invalid for file size (5)
  > .incbin "f", 1, 0x7fffffffffffffff => Error: skip (1) or count (9223372036854775807) invalid for file size (5)
  > .incbin "inc" => Error: file not found: inc
  > EOF

In MRI mode a comment needs no mark, and whatever follows an odd number of bytes is aligned, label
and all:

  $ qs-cases -M <<'EOF'
  > a: .dc.b 1 one // .dc.b 2, 3 // b: .dc.w b - a => 01 02 03 00 04 00
  > .space 0 // .space -1 => Warning: .space repeat count is negative, ignored
  > .end start => Warning: start address not supported
  > .section a => Error: MRI mode not supported for this target
  > EOF
