  $ link() { vk -T "$TESTDIR/plain.script" -o out "$@"; }
  $ strings='.section .rodata.str,"aMS",@progbits,1'

Each string is kept once, in the order first seen, and the tail of another shares its bytes. Local
and global symbols follow, as do pointers into the middle of a string:

  $ assemble a "$strings" '.La: .asciz "xy"' '.Lb: .asciz "abc"' .data '.long .La, .Lb'
  $ assemble b "$strings" '.Lc: .asciz "bc"' '.global g' 'g: .asciz "xy"' 'named: .asciz "new"' \
  >   .data '.long .Lc, .Lc + 1, g, named'
  $ link a.o b.o && elf-layout bytes out .rodata && elf-layout bytes out .data
  78 79 00 61 62 63 00 6e 65 77 00
  00 40 00 00 03 40 00 00 04 40 00 00 05 40 00 00 00 40 00 00 07 40 00 00
  $ elf-layout symbols out g named
  g 4000
  named 4007

A place that is given as an offset from the section's own symbol follows too, also in the
relocation that is carried over:

  $ assemble offset "$strings" '.asciz "abc"' '.asciz "xy"' .data '.long .rodata.str + 5'
  $ link -q a.o offset.o && elf-layout bytes out .data | cut -c25- && elf-tables relocs out | tail -1
  01 40 00 00
  .data 2008 1 .rodata 1

A section may lose all that it has, and a last string may lack its terminator:

  $ assemble open "$strings" '.Ld: .ascii "bc"' .data '.long .Ld'
  $ link a.o open.o && elf-layout bytes out .rodata && elf-layout bytes out .data
  78 79 00 61 62 63 00
  00 40 00 00 03 40 00 00 04 40 00 00

A string keeps its alignment: "b" at an odd offset gives way to the aligned copy. The padding
after "cc" is gone, and the last section is rounded up:

  $ assemble odd "$strings" '.balign 4' '.asciz "aa"' '.Lb: .asciz "b"' '.balign 4' .data '.long .Lb'
  $ assemble even "$strings" '.balign 4' '.asciz "cc"' '.balign 4' '.asciz "b"' '.balign 4'
  $ link odd.o even.o && elf-layout bytes out .rodata && elf-layout bytes out .data
  61 61 00 00 63 63 00 00 62 00 00 00
  08 40 00 00

Met the other way round, the odd "b" simply takes the aligned copy:

  $ link even.o odd.o && elf-layout bytes out .rodata && elf-layout bytes out .data
  63 63 00 00 62 00 00 00 61 61 00 00
  04 40 00 00

Wide strings end at a zero character, not a zero byte. Constants merge only when equal:

  $ assemble wide '.section .rodata.w,"aMS",@progbits,2' '.short 0x41, 0x42, 0, 0x42, 0, 0x4200, 0'
  $ link wide.o && elf-layout bytes out .rodata
  41 00 42 00 00 00 00 42 00 00
  $ assemble numbers '.section .rodata.n,"aM",@progbits,2' '.short 1, 2, 1' '.Ln: .short 2, 0' \
  >   .data '.long .Ln'
  $ link numbers.o && elf-layout bytes out .rodata && elf-layout bytes out .data
  01 00 02 00 00 00
  02 40 00 00

A section stays as it is when it has relocations, a broken last entity or entities that would lose
their alignment, and in a relocatable link:

  $ twins() { assemble $1 '.weak x' '.section .rodata.n,"aM",@progbits,2' '.short 1, 1, 1, 1' "$2"; }
  $ twins relocated '.short x'; twins aligned '.balign 4'
  $ twins broken '.short 1' && elf-poke broken.o section .rodata.n entsize 4
  $ for name in relocated broken aligned; do link $name.o && elf-layout bytes out .rodata; done
  01 00 01 00 01 00 01 00 00 00
  01 00 01 00 01 00 01 00 01 00
  01 00 01 00 01 00 01 00
  $ vk -r numbers.o -o out && elf-layout bytes out .rodata.n
  01 00 02 00 01 00 02 00 00 00

A symbol beyond the end is reported, but the link goes on:

  $ assemble beyond "$strings" 'here: .asciz "a"' 'far = here + 3'
  $ link beyond.o && elf-layout symbols out far
  vk: beyond.o: access beyond end of merged section (3)
  far 4002

Nothing is written for a section that is not loaded:

  $ echo 'SECTIONS { .rodata 0x1000 (NOLOAD) : { *(.rodata.*) } .data 0x1007 : { *(.data) } }' > noload.script
  $ vk -T noload.script a.o -o out && elf-layout bytes out .data
  00 10 00 00 03 10 00 00
