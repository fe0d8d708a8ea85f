BEQ.S and BNE.S over a long branch become one branch with the opposite condition. The assembler
writes no such pair, so it is marked by hand. Each case prints "b" if it branched and "-" if not.

  $ cat > a.s <<'END'
  > .macro try opcode, value, gap
  >   mov.l #'b', r1
  >   mov.l #\value, r2
  >   cmp #0, r2
  >   .reloc ., R_RX_OV_RELAX, 0x201
  >   .reloc .+2, R_RX_DIR24S_PCREL, target\@
  >   .byte \opcode, 4, 0, 0, 0
  >   nop
  >   mov.l #'-', r1
  >   .fill \gap, 1, 3
  >   .global target\@
  > target\@:
  >   bsr put
  > .endm
  > .global _start
  > _start:
  >   mov.l #0x10000, r0
  >   mov.l #0x88240, r5
  >   mov.b #0x20, 2[r5]
  > .irp gap, 0, 40, 400
  >   try 0x16, 0, \gap
  >   try 0x16, 1, \gap
  >   try 0x1e, 0, \gap
  >   try 0x1e, 1, \gap
  > .endr
  >   mov.l #10, r1
  >   bsr put
  >   mov.l #4, r1
  > put:
  >   btst #7, 4[r5].b
  >   beq put
  >   mov.b r1, 3[r5]
  >   rts
  > END
  $ qs --relax a.s -o a.o
  $ vk -Ttext 0x1800000 a.o -o long.elf && run-on-board long.elf
  -bb--bb--bb-
  $ vk --relax -Ttext 0x1800000 a.o -o short.elf && run-on-board short.elf
  -bb--bb--bb-
  $ vellox -d short.elf | grep -oE 'b(eq|ne|ra)\.[sbwa]' | head -n 12 | xargs
  bne.s bne.s beq.s beq.s bne.b bne.b beq.b beq.b bne.w bne.w beq.w beq.w
