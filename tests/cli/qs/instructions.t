Each form of each instruction has its bytes, and the disassembler reads them back.

Without operands, and with one register:

  $ qs-forms <<'EOF'
  > brk | 00
  > dbt | 01
  > rts | 02
  > nop | 03
  > scmpu | 7f 83
  > smovu | 7f 87
  > smovb | 7f 8b
  > smovf | 7f 8f
  > suntil.b | 7f 80
  > swhile.w | 7f 85
  > sstr | 7f 8a | sstr.l
  > rmpa.l | 7f 8e
  > rtfi | 7f 94
  > rte | 7f 95
  > wait | 7f 96
  > satr | 7f 93
  > bra r3 | 7f 43 | bra.l r3
  > bsr.l r12 | 7f 5c
  > jmp r1 | 7f 01
  > jsr r15 | 7f 1f
  > not r1 | 7e 01
  > neg r2 | 7e 12
  > abs r3 | 7e 23
  > sat r4 | 7e 34
  > rorc r5 | 7e 45
  > rolc R6 | 7e 56 | rolc r6
  > EOF

Moves. The short forms need r0 to r7 and a displacement of at most 31 units:

  $ qs-forms <<'EOF'
  > mov.b #1, 3[r2] | 3c 23 01
  > mov.b #255, [r7] | 3c 70 ff
  > mov.w #200, 62[r1] | 3d 9f c8
  > mov.l #5, 64[r3] | 3e b0 05
  > mov.b #1, 32[r2] | f9 24 20 01
  > mov.b #-1, [r9] | f8 94 ff
  > mov.b #~0x80, [r1] | f8 14 7f | mov.b #127, [r1]
  > mov.w #256, 2[r1] | f9 19 01 00 01
  > mov.l #0x123456, 1024[r8] | fa 8e 00 01 56 34 12
  > mov.l #5, r3 | 66 53
  > mov #16, r3 | 75 43 10 | mov.l #16, r3
  > mov.l #200:8, r3 | 75 43 c8 | mov.l #200, r3
  > mov.l #-1, r3 | fb 36 ff
  > mov.l #-129, r3 | fb 3a 7f ff
  > mov.l #32768, r3 | fb 3e 00 80 00
  > mov.l #0x800000, r3 | fb 32 00 00 80 00
  > mov.l #0xffffffff, r3 | fb 32 ff ff ff ff | mov.l #-1, r3
  > mov.b r1, 31[r2] | 87 a9
  > mov.w r7, 2[r0] | 90 0f
  > mov.l r8, 4[r2] | e7 28 01
  > mov.l r1, 0[r2] | e3 21 | mov.l r1, [r2]
  > mov.l 8[r6], r1 | a8 e1
  > mov.l 128[r6], r1 | ed 61 20
  > mov.w 131070[r6], r9 | de 69 ff ff
  > mov.w r1, [r2] | d3 21
  > mov.b [r1], r2 | cc 12
  > mov r1, r2 | ef 12 | mov.l r1, r2
  > mov.b [r1], [r2] | c0 12
  > mov.w [r1], 4[r2] | d4 12 02
  > mov.l 4[r1], 1028[r2] | e9 12 01 01 01
  > mov.b r1, [r2+] | fd 20 21
  > mov.w r1, [-r2] | fd 25 21
  > mov.l [r1+], r2 | fd 2a 12
  > mov.b [-r1], r2 | fd 2c 12
  > mov.w r1, [r2, r3] | fe 12 31
  > mov.l [r1, r2], r3 | fe 61 23
  > movu.b r1, r2 | 5b 12
  > movu [r1], r2 | 5c 12 | movu.w [r1], r2
  > movu.w 10[r1], r2 | b9 1a
  > movu.b 300[r1], r2 | 5a 12 2c 01
  > movu.b [r1+], r2 | fd 38 12
  > movu.w [-r1], r2 | fd 3d 12
  > movu.w [r1, r2], r3 | fe d1 23
  > EOF

The stack and the processor's state:

  $ qs-forms <<'EOF'
  > push.b r1 | 7e 81
  > push r2 | 7e a2 | push.l r2
  > push.w [r3] | f4 39
  > push.l 8[r3] | f5 3a 02
  > pop r4 | 7e b4
  > pushc isp | 7e ca
  > popc fpsw | 7e e3
  > pushm r6-r8 | 6e 68
  > pushm r4-r4 | 7e a4 | push.l r4
  > popm r1-r15 | 6f 1f
  > popm r4-r4 | 7e b4 | pop r4
  > rtsd #1020 | 67 ff
  > rtsd #8, r5-r7 | 3f 57 02
  > setpsw i | 7f a8
  > clrpsw c | 7f b0
  > int #200 | 75 60 c8
  > mvtipl #7 | 75 70 07
  > mvtc r1, intb | fd 68 1c
  > mvtc r2, bbpc | fd 69 29
  > mvfc pben, r3 | fd 6b 13
  > mvtc #0x1000, usp | fd 7b 02 00 10
  > EOF

The common arithmetic:

  $ qs-forms <<'EOF'
  > cmp r1, r2 | 47 12
  > cmp 3[r1].ub, r2 | 45 12 03
  > cmp 4[r1].w, r2 | 06 45 12 02
  > cmp #15, r2 | 61 f2
  > cmp #255, r2 | 75 52 ff
  > cmp #256, r2 | 76 02 00 01
  > add #1, r2 | 62 12
  > add #-1, r2 | 71 22 ff | add #-1, r2, r2
  > add #1, r2, r3 | 71 23 01
  > sub #3, r2 | 60 32
  > sub #128, r2 | 71 22 80 | add #-128, r2, r2
  > mul #2, r1 | 63 21
  > and #2, r1 | 64 21
  > or #2, r1 | 65 21
  > mul #16, r1 | 75 11 10
  > and #0x1234, r1 | 76 21 34 12
  > or #0x12345678, r1 | 74 31 78 56 34 12
  > sub r1, r2 | 43 12
  > add r1, r2 | 4b 12
  > mul r1, r2 | 4f 12
  > and r1, r2 | 53 12
  > or r1, r2 | 57 12
  > sub [r1].ub, r2 | 40 12
  > or 256[r1].ub, r2 | 56 12 00 01
  > add [r1].b, r2 | 06 08 12
  > mul 8[r1], r2 | 06 8d 12 02 | mul 8[r1].l, r2
  > and 8[r1].uw, r2 | 06 d1 12 04
  > sub r1, r2, r3 | ff 03 12
  > add r1, r2, r3 | ff 23 12
  > mul r1, r2, r3 | ff 33 12
  > and r1, r2, r3 | ff 43 12
  > or r1, r2, r3 | ff 53 12
  > EOF

The other two-operand instructions:

  $ qs-forms <<'EOF'
  > sbb r1, r2 | fc 03 12
  > neg r1, r2 | fc 07 12
  > adc r1, r2 | fc 0b 12
  > abs r1, r2 | fc 0f 12
  > max r1, r2 | fc 13 12
  > min r1, r2 | fc 17 12
  > emul r1, r2 | fc 1b 12
  > emulu r1, r2 | fc 1f 12
  > div r1, r2 | fc 23 12
  > divu r1, r2 | fc 27 12
  > tst r1, r2 | fc 33 12
  > xor r1, r2 | fc 37 12
  > not r1, r2 | fc 3b 12
  > xchg r1, r2 | fc 43 12
  > itof r1, r2 | fc 47 12
  > max 5[r1].ub, r2 | fc 11 12 05
  > xchg [r1].ub, r2 | fc 40 12
  > sbb 4[r1].l, r2 | 06 a1 00 12 01
  > adc [r1].l, r2 | 06 a0 02 12
  > divu 2[r1].w, r2 | 06 61 09 12 01
  > itof 1024[r1].uw, r2 | 06 e2 11 12 00 02
  > adc #1, r2 | fd 74 22 01
  > sbb #1, r2 | fd 74 22 fe | adc #-2, r2
  > max #300, r2 | fd 78 42 2c 01
  > min #1, r2 | fd 74 52 01
  > emul #1, r2 | fd 74 62 01
  > emulu #1, r2 | fd 74 72 01
  > div #1, r2 | fd 74 82 01
  > divu #1, r2 | fd 74 92 01
  > tst #1, r2 | fd 74 c2 01
  > xor #524917, r8 | fd 7c d8 75 02 08
  > stz #1, r2 | fd 74 e2 01
  > stnz #1, r2 | fd 74 f2 01
  > EOF

Bits, conditions and shifts:

  $ qs-forms <<'EOF'
  > bset #31, r1 | 79 f1
  > bclr #1, r1 | 7a 11
  > btst #16, r1 | 7d 01
  > bnot #17, r1 | fd f1 f1
  > bset #7, [r1].b | f0 17
  > bclr #1, 2[r1].b | f1 19 02
  > btst #2, 256[r1].b | f6 12 00 01
  > bnot #5, 1[r1].b | fc f5 1f 01
  > bset r1, r2 | fc 63 21
  > bclr r1, r2 | fc 67 21
  > btst r1, r2 | fc 6b 21
  > bnot r1, r2 | fc 6f 21
  > bset r1, [r2].b | fc 60 21
  > bnot r1, 3[r2].b | fc 6d 21 03
  > bmgt #3, 1[r2].b | fc ed 2a 01
  > bmne #20, r2 | fd f4 12
  > scle.l r3 | fc db 3b
  > sco.w [r3] | fc d4 3c
  > scn.b 5[r3] | fc d1 37 05
  > shlr #1, r2 | 68 12
  > shar #16, r2 | 6b 02
  > shll #31, r2 | 6d f2
  > shlr #1, r2, r3 | fd 81 23
  > shar #16, r2, r3 | fd b0 23
  > shll #31, r2, r3 | fd df 23
  > shlr r1, r2 | fd 60 12
  > shar r1, r2 | fd 61 12
  > shll r1, r2 | fd 62 12
  > rotr r1, r2 | fd 64 12
  > revw r1, r2 | fd 65 12
  > rotl r1, r2 | fd 66 12
  > revl r1, r2 | fd 67 12
  > rotl #17, r2 | fd 6f 12
  > rotr #3, r2 | fd 6c 32
  > EOF

The accumulator and floating point. An integer immediate is stored as it is:

  $ qs-forms <<'EOF'
  > mulhi r1, r2 | fd 00 12
  > mullo r1, r2 | fd 01 12
  > machi r1, r2 | fd 04 12
  > maclo r1, r2 | fd 05 12
  > mvtachi r1 | fd 17 01
  > mvtaclo r1 | fd 17 11
  > mvfachi r1 | fd 1f 01
  > mvfaclo r1 | fd 1f 11
  > mvfacmi r1 | fd 1f 21
  > racw #1 | fd 18 00
  > racw #2 | fd 18 10
  > fsub #7, r1 | fd 72 01 07 00 00 00
  > fcmp #7, r1 | fd 72 11 07 00 00 00
  > fadd #1.5, r1 | fd 72 21 00 00 c0 3f | fadd #0x3fc00000, r1
  > fmul #7, r1 | fd 72 31 07 00 00 00
  > fdiv #7, r1 | fd 72 41 07 00 00 00
  > fsub r1, r2 | fc 83 12
  > fcmp [r1].l, r2 | fc 84 12
  > fadd 8[r1], r2 | fc 89 12 02 | fadd 8[r1].l, r2
  > fmul r1, r2 | fc 8f 12
  > fdiv r1, r2 | fc 93 12
  > ftoi r1, r2 | fc 97 12
  > round 4[r1].l, r2 | fc 99 12 01
  > EOF

Branches with a size, and every name of a condition:

  $ qs-forms <<'EOF'
  > bra.s .+10 | 0a | bra.s 0xa
  > beq.s .+3 | 13 | beq.s 0x4
  > bne.s .+8 | 18 | bne.s 0xa
  > bra.b .-3 | 2e fd | bra.b 0x0
  > bra.w .+1 | 38 01 00 | bra.w 0x6
  > bra.a .-1 | 04 ff ff ff | bra.a 0x7
  > bsr.w .-12 | 39 f4 ff | bsr.w 0x0
  > bsr.a .+1 | 05 01 00 00 | bsr.a 0x10
  > bz.w .-19 | 3a ed ff | beq.w 0x0
  > bnz.w .-22 | 3b ea ff | bne.w 0x0
  > bgt.b .-25 | 2a e7 | bgt.b 0x0
  > EOF
  $ qs-cases <<'EOF'
  > bgeu . ! bc . ! bltu . ! bnc . ! bgtu . ! bleu . ! bpz . ! bn . => 22 00 22 00 23 00 23 00 24 00 25 00 26 00 27 00
  > bge . ! blt . ! bgt . ! ble . ! bo . ! bno . ! beq . ! bne . => 28 00 29 00 2a 00 2b 00 2c 00 2d 00 20 00 21 00
  > EOF

Instruction bytes do not follow the order of data:

  $ echo 'mov.l #0x12345678, r1 ! mov.l #later, r1 ! later = 0x1234' | qs -EB && vellox -d a.out | grep mov | cut -f2
  fb 12 78 56 34 12 * (glob)
  fb 12 34 12 00 00 * (glob)
