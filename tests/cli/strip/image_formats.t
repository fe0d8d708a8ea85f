Copying from one image format to another keeps every byte at its address.

  $ record() { printf '%%%02X%s00%s\n' $((${#2} + 5)) $1 $2; }

A Tektronix section is loaded where its range begins, so the records and the raw image place it
there:

  $ { record 6 3100AABB; record 3 1a131003102; record 6 42000CC; record 3 1b14200042001; } > a.tek
  $ strip -O srec a.tek -o a.srec && grep ^S1 a.srec | tr -d '\r'
  S1050100AABB94
  S1042000CC0F
  $ strip -I tekhex -O binary a.tek -o a.bin && wc -c < a.bin && od -An -tx1 a.bin | sed -n '1p;$p'
  7937
   aa bb 00 00 00 00 00 00 00 00 00 00 00 00 00 00
   cc

A big-endian executable keeps its code in words with their bytes reversed, and so does an image of
it, whether the linker or strip makes it:

  $ assemble --EB big '.byte 1, 2, 3, 4, 5' .data '.byte 6'
  $ echo 'SECTIONS { .text 0x100 : { *(.text) } .data : { *(.data) } }' > big.ld
  $ vk -EB -T big.ld big.o -o big.elf && vk -T big.ld big.o --oformat binary -o linked.bin
  $ strip -O binary big.elf -o big.bin && od -An -tx1 big.bin && cmp big.bin linked.bin
   04 03 02 01 00 00 00 05 06
  $ strip -O srec big.elf -o big.srec && srec_cat big.srec -offset -0x100 -o - -binary | cmp - big.bin
  $ strip big.elf -o same.elf && elf-layout bytes same.elf .text
  04 03 02 01 00 00 00 05

In a relocatable object every section starts at 0, and in Tektronix hex they then share their
bytes. A zero of one leaves the bytes of another:

  $ printf '.byte 1, 2, 3\n.data\n.long 0\n' | qs -o both.o
  $ strip -O tekhex both.o -o both.tek && grep '^%..6' both.tek
  %47618100102030000000000000000000000000000000000000000000000000000000000
  $ strip -I tekhex -O binary -R D_1 both.tek -o text.bin && od -An -tx1 text.bin
   01 02 03

A symbol's binding is written with its kind, and read back. Unique symbols and indirect functions
are global ones too:

  $ printf '.global f, u\n.type f, @gnu_indirect_function\n.type l, @gnu_indirect_function\n.type u, @gnu_unique_object\n.section .text, "ax"\nf: rts\nl: rts\n.section .data, "aw"\nu: .long 1\n' | qs -o kinds.o
  $ strip -g -O tekhex kinds.o -o kinds.tek && grep -E '^%.{5}5\.(text|data)[0-9]1[flu]' kinds.tek
  %1034E5.text81l11
  %103435.text41f10
  %103275.data41u10
  $ yx kinds.tek | grep -E ' [flu]$'
  00000000 T f
  00000001 t l
  00000000 D u
