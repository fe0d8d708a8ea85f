One link has one byte order. Under a script without OUTPUT_FORMAT the first object among the inputs
gives the output its target; -EB and -EL then turn that into its twin of their order.

  $ assemble --EB be '.global _start' '_start: .byte 1, 2, 3, 4, 5' .data '.long _start'
  $ assemble le 'start: .byte 1, 2, 3, 4, 5' .data '.long start'
  $ echo 'SECTIONS { .text 0x100 : { *(.text) } .data 0x200 : { *(.data) } }' > s.x
  $ format() { vellox -f out | grep -o 'elf32-.*'; }
  $ contents() { vellox -s -j $1 out | tail -n 1 | cut -d' ' -f$2; }

A big-endian first object makes a big-endian program. The word in the data that holds the address of
the code, 0x100, is stored high byte first. The code is padded to whole words and each word is stored
the other way round, though read through the target it is in the order of the addresses:

  $ vk -T s.x be.o -o out && format
  elf32-rx-be
  $ contents .data 3
  00000100
  $ elf-layout bytes out .text; contents .text 3,4
  04 03 02 01 00 00 00 05
  01020304 05000000

A little-endian one makes a little-endian program, its code as it is:

  $ vk -T s.x le.o -o out && format
  elf32-rx-le
  $ contents .data 3
  00010000
  $ elf-layout bytes out .text
  01 02 03 04 05

Archives and scripts among the inputs are passed over:

  $ kb rc le.a le.o && echo 'PROVIDE(spare = 1);' > extra.x
  $ vk -T s.x le.a extra.x be.o -o out && format
  elf32-rx-be

The built-in script names a little-endian format, so there a big-endian object needs -EB. Whatever
chose the output's byte order, each object of the other order is named, and the link fails without
an output:

  $ refused() { vk "$@" -o out; echo "status $?"; test ! -e out || echo 'out is left'; }
  $ refused be.o
  vk: be.o: big-endian data cannot be linked into a little-endian output; -EB makes the output big-endian
  status 1
  $ vk -EB be.o -o out && format
  elf32-rx-be
  $ refused le.o be.o
  vk: be.o: big-endian data cannot be linked into a little-endian output; -EB makes the output big-endian
  status 1
  $ refused -EB le.o
  vk: le.o: little-endian data cannot be linked into a big-endian output; -EL makes the output little-endian
  status 1
  $ refused --oformat elf32-rx-le be.o
  vk: be.o: big-endian data cannot be linked into a little-endian output; -EB makes the output big-endian
  status 1
  $ assemble x '.global x' 'x: .long 7' && kb rc x.a x.o
  $ refused -T s.x be.o le.o -u x x.a
  vk: le.o: little-endian data cannot be linked into a big-endian output; -EL makes the output little-endian
  vk: x.a(x.o): little-endian data cannot be linked into a big-endian output; -EL makes the output little-endian
  status 1

A file without a byte order fits any link, and so does one of which only the symbols are used:

  $ printf abcd > blob
  $ vk --oformat elf32-rx-be -T s.x -R le.o be.o -b binary blob -o out && contents .data 3,4
  00000100 61626364
