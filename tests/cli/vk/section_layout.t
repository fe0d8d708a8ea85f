Addresses, load addresses, regions and the bytes between sections.

  $ assemble a '.global _start' '_start: .byte 1, 2, 3' .data '.balign 4' '.long 0x44332211' .bss '.space 8'
  $ link() { cat > s.ld; vk -T s.ld a.o "$@" -o out; }

The built-in script:

  $ vk a.o -o out && elf-layout sections out && elf-layout bytes out .stack && elf-layout entry out
  .text 10000000 3
  .data 10000104 4
  .bss 10000108 8
  .stack bffffffc 4
  ad de ad de
  10000000

Gaps take the section's fill until FILL changes it; data statements store plain numbers:

  $ link <<'END'
  > SECTIONS { .text 0x100 : { *(.text) *(.data) . += 3; FILL(4660) . += 5;
  >   BYTE(1) SHORT(0x203) LONG(.) QUAD(-2) } = 0xabcd }
  > END
  $ elf-layout bytes out .text
  01 02 03 ab 11 22 33 44 ab cd ab 00 00 12 34 00 01 03 02 13 01 00 00 fe ff ff ff ff ff ff ff

A gap that an assignment opens survives the alignment of an orphan behind it:

  $ echo 'SECTIONS { .data 0x100 : { . += 1; } = 0x77 .text : { *(.text) } }' | link
  $ elf-layout bytes out .data
  77 77 77 77 11 22 33 44

When relaxation shortens the code before an aligned input, the input moves back and its padding
goes:

  $ assemble --relax near '.global _start' '_start: bsr _f' nop
  $ assemble --relax far '.balign 4' '.global _f' '_f: rts'
  $ echo 'SECTIONS { .text 0x1000 : { near.o(.text) far.o(.text) } }' > r.ld
  $ for relax in '' --relax; do
  >   vk $relax -T r.ld near.o far.o -o out && elf-layout symbols out _f && elf-layout bytes out .text
  > done
  _f 1008
  05 08 00 00 03 00 00 00 02 00 00 00
  _f 1004
  39 04 00 03 02 00 00 00

An image has no byte order; its data follows the first input, or the option when no input has one:

  $ echo 'SECTIONS { .text : { LONG(0x01020304) } /DISCARD/ : { *(*) } }' | link --oformat binary
  $ od -An -tx1 out
   04 03 02 01
  $ printf x > blob
  $ for order in -EB -EL; do
  >   vk -T s.ld --oformat binary $order -b binary blob -o out 2> /dev/null; od -An -tx1 out
  > done
   01 02 03 04
   04 03 02 01

Data runs in RAM and is loaded into ROM; regions are chosen by name, alias or attributes:

  $ link <<'END'
  > MEMORY { rom (rx) : o = 0x1000, l = 0x100  ram (w!x) : o = 0x8000, l = 0xc }
  > REGION_ALIAS("flash", rom)
  > SECTIONS {
  >   .text : { *(.text) }
  >   .data : ALIGN(4) { *(.data) } > ram AT > flash
  >   .bss : { *(.bss) }
  >   .tail : { BYTE(0) } > rom
  >   source = LOADADDR(.data);
  > }
  > END
  $ elf-layout sections out | xargs; elf-layout symbols out source
  .text 1000 3 .data 8000 4 .bss 8004 8 .tail 1008 1
  source 1004

A section without a load address keeps the distance of the one before it:

  $ link <<'END'
  > SECTIONS { .text 0x100 : AT(0x900) { *(.text) } .data : { *(.data) } source = LOADADDR(.data); }
  > END
  $ elf-layout symbols out source
  source 904

Overlay members share an address and are loaded one after the other:

  $ assemble user '.section .refs, "a"' '.long __load_start_two, __load_stop_two'
  $ link user.o <<'END'
  > SECTIONS {
  >   OVERLAY 0x400 : AT(0x1000) { .one { *(.data) } .two { *(.text) } }
  >   behind = .; .refs 0x2000 : AT(0x2000) { *(.refs) }
  > }
  > END
  $ elf-layout symbols out _start behind __load_start_two __load_stop_two __load_start_one | xargs
  _start 400 behind 404 __load_start_two 1004 __load_stop_two 1007 __load_start_one undefined

A section may end right at the end of its region:

  $ echo 'MEMORY { rom : o = 0, l = 8 } SECTIONS { .text : { *(.text) } > rom .data : { *(.data) } > rom
  >   /DISCARD/ : { *(.bss) } }' | link && echo fits
  fits

What does not fit, or overlaps, fails the link and leaves no file:

  $ link <<'END'
  > MEMORY { rom : o = 0, l = 6 }
  > SECTIONS { .text : { *(.text) } > rom .data : { *(.data) } > rom .bss : { *(.bss) } > rom }
  > END
  vk: out section `.data' will not fit in region `rom'
  vk: region `rom' overflowed by 10 bytes
  [1]
  $ test -e out
  [1]
  $ echo 'SECTIONS { .text 0x12 : { *(.text) } .data 0x10 : { *(.data) } .bss 0x20 : { *(.bss) } }' | link
  vk: section .text loaded at [0000000000000012,0000000000000014] overlaps section .data loaded at [0000000000000010,0000000000000013]
  vk: out: section .text vma 0x12 overlaps previous sections
  [1]
  $ echo 'MEMORY { rom : o = 0, l = 64 } SECTIONS { .text 0x100 : { *(*) } > rom }' | link 2>&1 | uniq
  vk: address 0x110 of out section `.text' is not within region `rom'
  $ echo 'MEMORY { rom : o = 0, l = 64 } SECTIONS { .text : { *(*) } }' | link
  vk: error: no memory region specified for loadable section `.text'
  [1]

A section may end at the top of the address space, but not run past it:

  $ for start in 0xfffffffd 0xfffffffe; do
  >   echo "SECTIONS { .text $start : { *(.text) } .data 0 : { *(.data) } }" | link; echo $?
  > done
  0
  vk: section .text runs past the end of the address space
  1

Warnings:

  $ echo 'SECTIONS { .text 0x11 : ALIGN(8) { *(*) } }' | link 2>&1 | uniq
  vk: warning: changing start of section .text by 7 bytes
  $ echo 'SECTIONS { .text : { *(.text) } .data : { *(.data) } }' | link --warn-section-align 2>&1 | uniq
  vk: warning: changing start of section .data by 1 bytes
  $ echo 'SECTIONS { .text 0x100 : AT(0x900) { *(.text) } .data 0x10 : { *(.data) } }' | link 2>&1 | uniq
  vk: warning: dot moved backwards before `.data'

Mistakes in the description of regions:

  $ for text in 'MEMORY { r : o = 0, l = 1 r : o = 0, l = 1 }' 'MEMORY { r (q) : o = 0, l = 1 }' \
  >     'SECTIONS { .text : { *(*) } > r }' 'REGION_ALIAS("x", r)' 'REGION_ALIAS("*default*", r)' \
  >     'MEMORY { r : o = 0, l = 1 } REGION_ALIAS("r", r)' \
  >     'MEMORY { r : o = 0, l = 64 } SECTIONS { .text : AT(0) { *(*) } AT > r }'; do
  >   echo "$text" | link 2>&1 | head -1
  > done
  vk:s.ld:1: warning: redeclaration of memory region `r'
  vk: invalid syntax in flags
  vk:s.ld:1: warning: memory region `r' not declared
  vk:s.ld:1: error: memory region `r' for alias `x' does not exist
  vk:s.ld:1: error: alias for default memory region
  vk:s.ld:1: error: redefinition of memory region alias `r'
  vk:s.ld:1: section has both a load address and a load region

An empty section is left out, but symbols inside it keep their address. SUBALIGN overrides the
inputs' alignment, and the bounds of a section can be asked for by name:

  $ assemble bounds '.section .refs, "a"' '.long .startof..data, .sizeof..data'
  $ link bounds.o <<'END'
  > SECTIONS { .text 0x100 : { *(.text) } .none : ALIGN(8) { mark = .; } .gone : ALIGN(64) { *(.gone) }
  >   .data : SUBALIGN(1) { BYTE(0) *(.data) } .refs : { *(.refs) } /DISCARD/ : { *(.bss) } }
  > END
  $ elf-layout sections out | xargs; elf-layout symbols out mark; elf-layout bytes out .refs
  .text 100 3 .data 108 5 .refs 10d 8
  mark 108
  08 01 00 00 05 00 00 00

Big-endian code is stored in reversed words, so its section takes whole words:

  $ assemble --EB big '.byte 1, 2, 3, 4, 5' .data '.byte 6'
  $ echo 'SECTIONS { . = 0x101; .text : { *(.text) } .data : { *(.data) } }' > s.ld
  $ vk -EB -T s.ld big.o -o out && elf-layout sections out | xargs && elf-layout bytes out .text
  .text 104 8 .data 10c 1
  04 03 02 01 00 00 00 05

It is split only between words, and a partial link does not pad it. The map names the real target:

  $ vk -EB -T s.ld big.o big.o --split-by-file -o out && elf-layout sections out | grep text
  .text 104 c
  $ vk -EB -r big.o -M -o out | grep OUTPUT; elf-layout sections out | grep text
  OUTPUT(out elf32-rx-be)
  .text 0 5

Common symbols go to .bss, by alignment on request:

  $ assemble c '.comm c_byte, 1, 1' '.comm c_line, 16, 16' '.comm c_word, 4, 4'
  $ for order in ascending descending; do
  >   vk a.o c.o --sort-common=$order -o out && elf-layout order out c_
  > done
  c_byte c_word c_line
  c_line c_word c_byte
  $ vk -r c.o -d --sort-common -M -o out | sed -n 2,5p
  Allocating common symbols
  Common symbol       size              file
  
  c_line              0x10              c.o

The entry point is a symbol, a number, or the start of .text:

  $ echo 'ENTRY(_start) SECTIONS { .text 0x100 : { BYTE(0) *(.text) } }' > s.ld
  $ for option in '' '-e 0x40' '-e none'; do vk $option -T s.ld a.o -o out && elf-layout entry out; done
  101
  40
  vk: warning: cannot find entry symbol none; defaulting to 0000000000000100
  100
  $ echo 'ENTRY(none) SECTIONS { .all : { *(*) } }' | link
  vk: warning: cannot find entry symbol none; not setting start address
  $ vk -r --gc-sections a.o -o out
  vk: gc-sections requires either an entry or an undefined symbol
  [1]

A section that names no program header joins the one named last, or else the first one named:

  $ link <<'END'
  > PHDRS { code PT_LOAD; ram PT_LOAD AT(0x900); }
  > SECTIONS { .first 0x100 : { LONG(0) } .text : { *(.text) } :code
  >   .data 0x800 : AT(0x900) { *(.data) } :ram .bss : { *(.bss) } }
  > END
  $ elf-layout segments out
  PT_LOAD 100 7 7
  PT_LOAD 900 4 c
  $ echo 'PHDRS { p PT_LOAD; } SECTIONS { .text : { *(*) } :p :q :NONE }' | link
  vk: section `.text' assigned to non-existent phdr `q'
  [1]
  $ echo 'PHDRS { p PT_LOAD; } SECTIONS { .text : { *(*) } }' | link
  vk: no sections assigned to phdrs
  [1]
  $ echo 'PHDRS { p PT_LOAD; q PT_LOAD FILEHDR; } SECTIONS { .text : { *(*) } :p }' | link 2>&1 | head -1
  vk:s.ld:1: PHDRS and FILEHDR are not supported when prior PT_LOAD headers lack them

Only a loadable segment puts the headers in front of its sections:

  $ echo 'PHDRS { n PT_NOTE FILEHDR PHDRS; } SECTIONS { .text : { *(.text) } :n }' | link
  vk: out: segment 0 cannot hold the headers with its sections, since it is not loadable
  vk: final link failed: Bad value
  [1]

The thread-local sections make one block, of the sections that have addresses:

  $ assemble tls '.section .tdata,"awT"' '.long 1' '.section .x,"T"' '.long 2' .data '.long 3' \
  >   '.section .tbss,"awT",@nobits' '.space 4'
  $ vk tls.o -e0 -o out && elf-layout segments out | grep TLS
  PT_TLS 10000000 4 8
  $ echo 'SECTIONS { .tdata : { *(.tdata) } .data : { *(.data) } .tbss : { *(.tbss) } }' > s.ld
  $ vk -T s.ld tls.o -o out
  vk: out: thread-local sections `.tdata' and `.tbss' are not adjacent
  vk: map sections to segments failed: Bad value
  [1]

A note that the source makes thread-local too is found by both of its segments:

  $ assemble note '.section .note.x,"awT"' '.long 1'
  note.s: Assembler messages:
  note.s:1: Warning: setting incorrect section attributes for .note.x
  $ vk note.o -e0 -o out && elf-layout segments out | grep -v LOAD
  PT_NOTE 10000000 4 4
  PT_TLS 10000000 4 4
