The records that the linker writes in each image format.

  $ printf '.global _g\n_g: .fill 20, 1, 1\n' | qs -o a.o
  $ link() { echo "SECTIONS { .t $1 : { *(P) } /DISCARD/ : { *(*) } }" > s.ld; vk -T s.ld a.o --oformat "${@:2}" -o o && tr -d '\r' < o; }

S-records are as wide as the highest address needs, the start address included:

  $ link 0xffec srec
  S00400006F8C
  S113FFEC01010101010101010101010101010101F1
  S107FFFC01010101F9
  S9030000FC
  $ link 0xffed srec | cut -c1-2 | xargs; link 0 srec -e 0x1000000 | cut -c1-2 | xargs
  S0 S2 S2 S8
  S0 S3 S3 S7
  $ link 0x100 symbolsrec | head -3
  $$ o
    _g $100
  $$ 

An Intel hex record never crosses a 64 KiB boundary, and one kind of base is cleared for the other:

  $ link 0xffff8 ihex -e 0x12345
  :02000002F0000C
  :08FFF8000101010101010101F9
  :020000020000FC
  :020000040010EA
  :0C000000010101010101010101010101E8
  :040000031000234581
  :00000001FF
  $ link 0x100000000 ihex
  vk: o: address 0x0000000100000000 out of range for Intel Hex file
  o: final close failed: Bad value
  [1]

Tektronix hex is written in whole blocks, followed by the sections and the symbols:

  $ link 0x100 tekhex | cut -c1-4,7-
  %49631000101010101010101010101010101010101010101000000000000000000000000
  %1132.t131003114
  %0F32.t71P3100
  %1032.t32_g3100
  %07810

Sections that overlap share the bytes at their addresses. A zero counts as no byte at all, so it
leaves whatever another section put there:

  $ printf '.section a, "a"\n.byte 0x11, 0x22, 0x33, 0x44\n.section b, "a"\n.byte 0, 0x55, 0, 0x66\n' | qs -o ov.o
  $ echo 'SECTIONS { OVERLAY 0x100 : { .a { *(a) } .b { *(b) } } /DISCARD/ : { *(*) } }' > ov.ld
  $ vk -T ov.ld ov.o --oformat tekhex -o ov.tek && grep '^%..6' ov.tek
  %4963531001155336600000000000000000000000000000000000000000000000000000000
  $ grep '^%..6' ov.tek > data; srec_cat data -tektronix-extended -offset -0x100 -crop 0 4 -o - -binary 2> /dev/null | od -An -tx1
   11 55 33 66

It has no place for a section that is not loaded:

  $ printf '.section note, ""\n.byte 1\n' | qs -o note.o; vk note.o -e 0 --oformat tekhex
  vk: final link failed: Nonrepresentable section on output
  [1]

Verilog hex cannot be linked to:

  $ link 0 verilog
  vk: can not create hash table: Invalid operation
  [1]
