Data that is loaded in ROM and runs in RAM keeps its segment, also when another section goes:

  $ assemble p '.global _start' '_start: rts' '.section .rodata,"a"' '.byte 1, 2' '.data' '.long 7' '.comm _c, 4'
  $ echo 'SECTIONS { .text 0x8000 : { *(.text) } .rodata : { *(.rodata) }' \
  >   '.data 0x100 : AT(0x9000) { *(.data) } .bss : { *(COMMON) } }' > script
  $ vk -T script p.o -o p.elf
  $ strip p.elf -o q.elf && elf-layout segments q.elf
  PT_LOAD 8000 3 3
  PT_LOAD 9000 4 8
  $ strip -R .text p.elf -o q.elf && elf-layout segments q.elf && elf-layout bytes q.elf .data
  PT_LOAD 8001 2 2
  PT_LOAD 9000 4 8
  07 00 00 00
  $ strip --only-keep-debug p.elf -o q.elf && elf-layout segments q.elf
  PT_LOAD 8000 0 3
  PT_LOAD 9000 0 8

The output may have another format, but not another byte order:

  $ strip -O srec p.elf -o p.srec && grep ^S1 p.srec | cut -c5-16 | tr -d '\r'
  800002?? (glob)
  80010102?? (glob)
  900007000000
  $ strip -O elf32-rx-be p.elf -o big.elf
  strip: Unable to change endianness of input file(s)
  [1]
  $ test ! -e big.elf

Nothing may be loaded elsewhere after stripping. `link` lays out the sections .a and .b with four
bytes each, .c with one, and the reserved space .r:

  $ assemble s '.section .a,"aw"' '.long 1' '.section .b,"aw"' '.long 2' '.section .c,"aw"' '.byte 3' \
  >   '.section .r,"aw",@nobits' '.space 4'
  $ link() { echo "SECTIONS { $* }" > script && vk -e0 -T script s.o -o s.elf; }
  $ stripped() { strip "$@" s.elf -o t.elf && elf-layout segments t.elf; }

A segment that holds the file's headers, with its sections out of order:

  $ link '.a 0x9200 : { *(.a) } .b 0x8100 : { *(.b) } .c 0x9204 : { *(.c) } .r : { *(.r) }'
  $ stripped
  PT_LOAD 8000 1205 1209
  $ stripped -R .b
  PT_LOAD 9000 205 209

The load addresses of reserved space are free for another section:

  $ link '.a 0x1000 : AT(0x8000) { *(.a) } .r : { *(.r) } .b 0x8004 : AT(0x8004) { *(.b) } .c : { *(.c) }'
  $ stripped -R .c
  PT_LOAD 8000 4 8
  PT_LOAD 8004 4 4

Space that is reserved at an address which the headers of another segment cover is not part of it:

  $ link '.r 0x10400 : { *(.r) } .a 0x10404 : AT(0x8404) { *(.a) *(.b) *(.c) }'
  $ stripped
  PT_LOAD 8000 40d 40d
  PT_LOAD 10400 0 4

The headers are not loaded where they would begin below address 0:

  $ link '.a 0x10400 : AT(0x100) { *(.a) *(.b) *(.c) } .r : { *(.r) }'
  $ stripped
  PT_LOAD 100 9 d

A segment that loses its first section does not come to cover what lies below it:

  $ link '.c 0x5000 : AT(0) { *(.c) } .a 2 : AT(2) { *(.a) . += 8; } .b : { *(.b) } .r : { *(.r) }'
  $ stripped -R .a -R .r
  PT_LOAD 0 1 1
  PT_LOAD e 4 4

A copy is refused where a damaged input seems to begin a segment of another kind than loadable
with its headers, which no layout can keep:

  $ assemble h '.global _start' '_start: rts' '.section .rodata,"a"' '.byte 1, 2'
  $ echo 'PHDRS { t PT_LOAD FILEHDR PHDRS; }' \
  >   'SECTIONS { .text 0x8000 + SIZEOF_HEADERS : { *(.text) } :t .rodata : { *(.rodata) } }' > script
  $ vk -T script h.o -o h.elf && elf-layout segments h.elf
  PT_LOAD 8000 57 57
  $ elf-poke h.elf segment 0 type 4 && strip h.elf -o i.elf
  OXL: i.elf: segment 0 cannot hold the headers with its sections, since it is not loadable
  strip:i.elf[.text]: Bad value
  [1]
  $ test ! -e i.elf

A segment that protects data after loading takes all from the loadable segment that holds that
data, so it may seem to begin with the headers. Here it finds none:

  $ elf-poke h.elf segment 0 type 0x6474e552 && elf-poke h.elf segment 0 filesz 0x34
  $ strip h.elf -o i.elf && elf-layout segments i.elf
  OXL: i.elf: warning: allocated section `.text' not in segment
  OXL: i.elf: warning: allocated section `.rodata' not in segment
  PT_NULL 0 0 0

A file without program headers gets them anew. Of the thread-local sections, only those with
addresses make the thread-local block:

  $ assemble t '.global _start' '_start: rts' '.section .tdata,"awT"' '.long 1' \
  >   '.section .tbss,"awT",@nobits' '.space 4' .data '.long 2'
  $ echo 'SECTIONS { .text : { *(.text) } .tdata : { *(.tdata) } .tbss : { *(.tbss) }' \
  >   '.data : { *(.data) } }' > script
  $ vk -n -T script t.o -o t.elf && elf-layout segments t.elf
  PT_LOAD 0 9 9
  PT_TLS 1 4 8
  $ elf-poke t.elf header - phnum 0 && elf-poke t.elf section .data flags 0x400
  $ strip t.elf -o u.elf && elf-layout segments u.elf
  PT_LOAD 0 5 5
  PT_TLS 1 4 8
