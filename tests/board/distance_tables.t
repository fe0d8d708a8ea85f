A table of distances between labels, which the linker works out on its stack, steers the calls.
With --relax the branches between the labels shrink, and the distances with them:

  $ cat > a.s <<'END'
  > .section .text.boot,"ax"
  > .global _start
  > _start:
  >   mov.l #0x1010000, r0
  >   mov.l #0x88240, r5
  >   mov.b #0x20, 2[r5]
  >   mov.l #table, r3
  >   mov.l #4, r4
  > 1:
  >   mov.l [r3+], r2
  >   add #first, r2
  >   jsr r2
  >   sub #1, r4
  >   bne 1b
  >   mov.l #10, r1
  >   bsr put
  >   mov.l #4, r1
  > put:
  >   btst #7, 4[r5].b
  >   beq put
  >   mov.b r1, 3[r5]
  >   rts
  > .section .text.letters,"ax"
  > first:
  >   mov.l #'a', r1
  >   bra put
  > second:
  >   mov.l #'b', r1
  >   bra put
  > third:
  >   mov.l #'c', r1
  >   bra put
  > .data
  > table:
  >   .long third - first, first - first, second - first, third - second
  > END
  $ qs --relax a.s -o a.o && vellox -r a.o | grep -c R_RX_OPsub
  3
  $ link() { vk -Ttext 0x1800000 a.o "$@" && vellox -s -j D_1 out | tail -n 1 | cut -d' ' -f3-6; }
  $ link -o out && run-on-board out
  0e000000 00000000 07000000 07000000
  cabb
  $ link --relax -o out && run-on-board out
  0a000000 00000000 05000000 05000000
  cabb
