The board boots a flash image where the reset vector points, and starts an ELF executable at its
entry point, as a debugger does. This program has two beginnings, and prints which one ran:

  $ cat > two.s <<EOF
  > SERIAL = 0x88240
  >         .global _first, _second
  > _first: mov.l   #said_first, r2
  >         bra     say
  > _second:
  >         mov.l   #said_second, r2
  > say:    mov.l   #SERIAL, r5
  >         mov.b   #0x20, 2[r5]
  > next:   movu.b  [r2+], r1
  > wait:   btst    #7, 4[r5].b
  >         beq     wait
  >         mov.b   r1, 3[r5]
  >         cmp     #4, r1
  >         bne     next
  > stop:   bra     stop
  > 
  >         .section C, "a"
  > said_first:
  >         .ascii  "first\n"
  >         .byte   4
  > said_second:
  >         .ascii  "second\n"
  >         .byte   4
  > 
  >         .section .vectors, "a"
  >         .long   _second
  > EOF
  $ cat > two.ld <<EOF
  > ENTRY(_first)
  > SECTIONS
  > {
  >   .text 0xfff80000 : { *(P) *(C) }
  >   .vectors 0xfffffffc : { *(.vectors) }
  > }
  > EOF
  $ qs two.s -o two.o && vk -T two.ld two.o -o two.elf && strip -O binary two.elf -o two.bin

The raw image spans the flash, and the reset vector is its last word:

  $ wc -c < two.bin
  524288
  $ run-on-board two.bin
  second
  $ run-on-board two.elf
  first
