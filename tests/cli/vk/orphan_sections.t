Sections that the script does not mention, and scripts that are inserted into another.

  $ assemble a '.global _start' '_start: nop' .data '.byte 1' .bss '.space 1' \
  >   '.section .info' '.byte 1' '.section .zeros, "aw", @nobits' '.space 2' \
  >   '.section .vars, "aw"' '.byte 1' '.section .table, "a"' '.byte 1' \
  >   '.section .code2, "ax"' 'nop' '.section .code1, "ax"' 'nop' '.section .debug_own' '.byte 1'

Each orphan follows the output section of its kind, and the orphans of that kind before it:

  $ vk a.o -o out && elf-layout sections out
  .text 10000000 1
  .code2 10000001 1
  .code1 10000002 1
  .table 10000003 1
  .data 10000104 1
  .vars 10000105 1
  .bss 10000106 2
  .zeros 10000108 2
  .info 0 1
  .stack bffffffc 4
  .debug_own 0 1

Without the usual names, the flags decide. An orphan goes behind the symbols that end its
neighbour, but before a move of the location counter:

  $ cat > s.ld <<'END'
  > SECTIONS { . = 0x100; rom : { *(.text) } rom_end = .; . = 0x800; ram : { *(.data) }
  >            /DISCARD/ : { *(.info .debug_own) } }
  > END
  $ vk -T s.ld a.o -o out && elf-layout sections out | xargs && elf-layout symbols out rom_end
  rom 100 1 .code2 101 1 .code1 102 1 .table 103 1 ram 800 1 .vars 801 1 .bss 802 1 .zeros 803 2
  rom_end 101

An orphan whose name is an identifier gets symbols for its bounds, but not in relocatable output:

  $ assemble one '.section list, "a"' '.balign 4' '.long ___start_list'
  $ assemble two '.section list, "a"' '.long ___stop_list'
  $ echo 'SECTIONS { .text 0x100 : { BYTE(0) } }' > s.ld
  $ vk -T s.ld one.o two.o -o out && elf-layout bytes out list
  04 01 00 00 0c 01 00 00
  $ vk -r one.o two.o -o out && elf-layout symbols out ___stop_list
  ___stop_list undefined

An empty orphan needs no memory region, unless one of those symbols is asked for inside it:

  $ assemble empty nop '.section list, "a"'
  $ echo 'MEMORY { rom : o = 0, l = 8 } SECTIONS { .text : { *(.text) } > rom }' > s.ld
  $ vk -T s.ld empty.o -o out
  $ vk -T s.ld empty.o -u ___start_list -o out
  vk: error: no memory region specified for loadable section `list'
  [1]

A note goes in front of the code:

  $ assemble notes '.section .note.own, "a", @note' '.long 0, 0, 0'
  $ vk a.o notes.o -o out && elf-layout sections out | head -2 | xargs
  .note.own 10000000 c .text 1000000c 1

Orphans of one name share a section unless they differ in kind or must be unique:

  $ assemble zeros '.section list, "aw", @nobits' '.space 1'
  $ for options in zeros.o --unique --unique='li*'; do
  >   vk -r one.o two.o $options -o out && elf-layout sections out | grep list | xargs
  > done
  list 0 8 list 0 1
  list 0 4 list 0 4
  list 0 4 list 0 4

--section-start places a section that no script knows:

  $ vk a.o --section-start .table=0x500 -o out && elf-layout sections out | grep table
  .table 500 1

INSERT moves a script's sections into the built-in script:

  $ for place in 'AFTER .data' 'BEFORE .data'; do
  >   echo "SECTIONS { .mine : { *(.code1 .code2 .table .vars) } } INSERT $place" > s.ld
  >   vk -T s.ld a.o -o out && elf-layout sections out | head -3 | xargs
  > done
  .text 10000000 1 .data 10000101 1 .mine 10000102 4
  .text 10000000 1 .mine 10000101 4 .data 10000105 1
  $ echo 'SECTIONS { .mine : { *(.vars) } } INSERT AFTER .mine' > s.ld; vk -T s.ld a.o -o out
  vk: .mine not found for insert
  [1]
