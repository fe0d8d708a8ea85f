The output's target, its build identifier, and sections that are split.

  $ assemble a '.global _start' '_start: nop' .data '.long _start, _start'
  $ assemble b .data '.global b' 'b: .long _start'
  $ assemble c .data '.long 3'

Targets that cannot be had:

  $ vk a.o --oformat none -o out
  vk: target none not found
  [1]
  $ vk a.o -o missing/out
  vk: cannot open output file missing/out: No such file or directory
  [1]
  $ vk a.o --oformat srec -EL -o out
  vk: warning: could not find any targets that match endianness requirement
  $ vk -r a.o --oformat srec -o out
  vk: Relocatable linking with relocations from format elf32-rx-le (a.o) to format srec (out) is not supported
  [1]

The note holds the owner's name and the given bytes, or a digest:

  $ note() { vk "$@" -o out && elf-layout bytes out .note.gnu.build-id; }
  $ note a.o --build-id=0x01-02:ff
  04 00 00 00 03 00 00 00 03 00 00 00 47 4e 55 00 01 02 ff
  $ for style in '' =md5 =uuid; do note a.o --build-id$style | wc -w; done
  36
  32
  32

A digest depends on the code and on nothing else:

  $ assemble a2 '.global _start' '_start: rts' .data '.long _start, _start'
  $ for file in a.o a.o a2.o; do cp $file same.o; note same.o --build-id; done | uniq | wc -l
  2

  $ vk a.o --build-id=0x1 -o out
  vk: warning: unrecognized --build-id style ignored.
  $ vk a.o --build-id --build-id=none -o out && elf-layout sections out | grep -c note
  0
  [1]
  $ echo 'SECTIONS { /DISCARD/ : { *(.note.*) } }' > s.ld; vk -T s.ld a.o --build-id -o out
  vk: warning: .note.gnu.build-id section discarded, --build-id ignored.

Sections are split between inputs, and the parts are loaded where the whole would have been:

  $ vk -r a.o b.o c.o --split-by-reloc=3 -o out && elf-layout sections out | grep data | xargs
  .data 0 8 .data.0 8 8
  $ echo 'SECTIONS { .text : { *(.text) } .data 0x100 : AT(4) { *(.data) } }' > s.ld
  $ vk -T s.ld a.o b.o c.o --split-by-file -o out && elf-layout sections out | grep data | xargs
  .data 100 8 .data.0 108 4 .data.1 10c 4
  $ elf-layout segments out | tail -1
  PT_LOAD 4 10 10
  $ vk -T s.ld a.o b.o c.o --split-by-file --oformat binary -o out && od -An -tx1 -w20 out
   03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00

Emulations:

  $ vk -mzvkelf32rx a.o -o out
  $ vk -mother a.o
  vk: unrecognised emulation mode: other
  Supported emulations: elf32rx
  [1]
  $ echo 'HLL() SYSLIB(c)' > s.ld; vk -T s.ld a.o -o out
  s.ld:1 HLL ignored
  s.ld:1 SYSLIB ignored
