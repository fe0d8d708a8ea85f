A fault in an operand is shown with a caret under the last token read, and leaves no object:

  $ printf 'nop\n  mov.l 6[r1], r2\n' > a.s
  $ qs a.s -o a.o
  a.s: Assembler messages:
  a.s:2: Error: mov.l 6[r1],r2
  a.s:2: Error:             ^ long displacement not long-aligned
  [1]
  $ test -e a.o
  [1]

  $ faults() { while read -r s; do echo "$s" | qs 2>&1 | grep -vxF "{standard input}:1: Error: $s" | sed '1d; s/.*Error: *^\? *//'; done; }

A syntax error lists what could have come instead, if that is at most four tokens:

  $ faults <<'EOF'
  > frob r1
  > nop r1
  > pop #1
  > mov.l r1
  > mov.l [r1*2],r2
  > mov #1,[r1]
  > push
  > reit
  > psw
  > EOF
  Unknown opcode: frob r1
  syntax error, unexpected REG, expecting end of input
  syntax error, unexpected '#', expecting REG
  syntax error, unexpected end of input, expecting ','
  syntax error, unexpected '*', expecting ',' or ']' or '+'
  syntax error, unexpected '[', expecting REG
  syntax error, unexpected end of input
  syntax error, unexpected REIT
  syntax error, unexpected CREG

The processor has no such memory forms:

  $ faults <<'EOF'
  > neg [r1].l,r2
  > abs 4[r1].ub,r2
  > not [r1],r2
  > sbb [r1].ub,r2
  > adc [r1].w,r2
  > EOF
  syntax error, unexpected '[', expecting REG
  syntax error, unexpected EXPR, expecting REG
  syntax error, unexpected '[', expecting REG
  syntax error, unexpected DOT_UB
  syntax error, unexpected DOT_W, expecting DOT_L or ','

Operands that do not suit their instruction:

  $ faults <<'EOF'
  > mov.w #1,3[r2]
  > mov.l 262144[r1],r2
  > mov.b -1[r1],r2
  > mov.l x[r1],r2
  > shll #32,r1
  > bset #x,r1
  > bgt.s x
  > bgt.w x
  > pushm r0-r3
  > popm r3-r2
  > rtsd #1022,r0-r7
  > rtsd #x
  > pushc bbpc
  > racw #3
  > sbb #x,r1
  > int #1.5
  > mov.b #1.5,[r9]
  > mov.l #0x10000000000000000,r1
  > EOF
  word displacement not word-aligned
  displacement too large
  Value -1 doesn't fit in unsigned 2-bit field
  negative displacements not allowed
  Value -1 doesn't fit in unsigned 2-bit field
  displacements must be constants
  Value -1 doesn't fit in unsigned 2-bit field
  Value 32 doesn't fit in unsigned 5-bit field
  constant expected
  Only BEQ and BNE may have .S
  Only BEQ and BNE may have .W
  PUSHM cannot push R0
  POPM first reg must be <= second reg
  rtsd size must be multiple of 4
  rtsd size must be 0..1020
  RTSD cannot pop R0
  rtsd size must be constant
  PUSHC can only push the first 16 control registers
  RACW expects #1 or #2
  sbb cannot use symbolic immediates
  floating point number invalid
  floating point number invalid
  bignum invalid

Names that only begin like a reserved word, or that are reserved only elsewhere, are symbols:

  $ qs-cases <<'EOF'
  > isp_top = 3 // mov.l #isp_top, r1 => 66 31
  > r1_save = 4 // mov.l r1_save[r2], r3 => a8 2b
  > .L_end: bra .L_end // .w_1: bra .w_1 => 2e 00 2e 00
  > c = 1 // nop = 2 // mov.l #c+nop, r1 // setpsw c => 66 31 7f a0
  > bra_away => Error: Unknown opcode: bra_away
  > EOF

A vendor definition follows the name that it defines, never a mnemonic:

  $ qs-cases <<'EOF'
  > FOO .EQU 5 // my_val .equ -2 // x .e 7 // .byte foo, my_val, x => 05 fe 07
  > .d: bra .d // .e_loop: bra .e_loop // .e: bra .e => 2e 00 2e 00 2e 00
  > x .define 1 => Warning: The .DEFINE pseudo-op is not implemented
  > x .btequ 1 => Warning: The .BTEQU pseudo-op is not implemented.
  > x .equal 1 => Error: Unknown opcode: x .equal 1
  > EOF
