One link holds the same bytes at the same addresses as ELF, raw image, S-records and Intel hex.

The program has code that ends inside a word and branches between files, strings to merge, commons,
two copies of a group, call frames to edit, unused code, an input without contents among data, and
the address of a text that is not loaded:

  $ cat > shared.s <<'END'
  > .section .text.inline,"axG",@progbits,inline,comdat
  > .weak inline
  > inline: rts
  > .section .eh_frame,"a"
  > 1: .long 12, 0
  > .byte 1, 0, 1, 0x7c, 17, 0x0c, 0, 4
  > .long 12
  > 2: .long 2b - 1b, .text.inline, 1
  > END
  $ cat > a.s <<'END'
  > .include "shared.s"
  > .section .text.main,"ax"
  > .global _start
  > _start: mov.l #.Lgreeting, r1
  >   bsr helper
  >   bra.w inline
  > .section .rodata.str,"aMS",@progbits,1
  > .Lgreeting: .asciz "hello, world"
  > .comm buffer, 6, 2
  > .weak absent, provided
  > .data
  > .long buffer, flag, absent, provided, helper - _start
  > .byte 1
  > END
  $ cat > b.s <<'END'
  > .include "shared.s"
  > .section .text.unused,"ax"
  > .global unused
  > unused: nop
  > .section .text.helper,"ax"
  > .global helper
  > helper: mov.l #world, r2
  >   bra.b _start
  > .section .rodata.str,"aMS",@progbits,1
  > .asciz "other"
  > world: .asciz "world"
  > .comm buffer, 3, 8
  > .comm flag, 1, 1
  > .section .room,"aw",@nobits
  > .space 5
  > .data
  > .balign 4
  > .long .rodata.str + 7, inline, message
  > .section .messages,""
  > message: .asciz "not loaded"
  > END
  $ cat > rom.ld <<'END'
  > ENTRY (_start)
  > PROVIDE (provided = 0x77);
  > SECTIONS {
  >   .text 0xfffe0000 : { *(.text.main) . = ALIGN (16); *(.text*) BYTE (0x5a) } = 0x01020304
  >   .rodata : { *(.rodata.*) FILL (0xee) . += 3; LONG (helper) SHORT (0x1234) }
  >   .eh_frame : { KEEP (*(.eh_frame)) }
  >   .data 0x1000 : AT (ADDR (.eh_frame) + SIZEOF (.eh_frame)) { KEEP (*(.data .room)) }
  >   .bss : { *(.bss COMMON) }
  >   .messages : { *(.messages) }
  > }
  > END
  $ for order in little:le big:be; do
  >   for name in a b; do
  >     qs --muse-conventional-section-names --m${order%:*}-endian-data $name.s -o $name.o
  >   done
  >   compare-formats ${order#*:} -T rom.ld a.o b.o
  >   compare-formats ${order#*:} -T rom.ld --gc-sections a.o b.o
  > done

The symbols that an image lists follow merged strings, and garbage has none:

  $ vk -T rom.ld --gc-sections a.o b.o --oformat symbolsrec -o out
  $ tr -d '\r' < out | grep -E '^  (world|unused) '
    world $fffe0023

A big-endian image holds its code in reversed words, and its data as it is:

  $ assemble --mbig-endian-data order .text '.byte 1, 2, 3, 4, 5' .data '.long 0x0a0b0c0d'
  $ echo 'SECTIONS { .text : { *(.text) } .data : { *(.data) } }' > order.ld
  $ vk -T order.ld order.o --oformat binary -o out && od -An -tx1 out
   04 03 02 01 00 00 00 05 0a 0b 0c 0d

Raw data at the head of the inputs has no say in the byte order:

  $ printf raw! > raw && assemble little .text nop
  $ echo 'SECTIONS { .data : { LONG (1) *(.data .text) } }' > raw.ld
  $ compare-formats le -T raw.ld -b binary raw -b elf32-rx-le little.o

Orphans are placed by their ELF types:

  $ assemble orphans '.section .first,"aw"' '.byte 1' '.section .table,"aw",@init_array' '.long 2' \
  >   '.section .orphan,"aw"' '.byte 3'
  $ echo 'SECTIONS { .first : { *(.first) } .table : { *(.table) } /DISCARD/ : { *(.data) } }' > orphans.ld
  $ compare-formats le -T orphans.ld orphans.o && elf-layout sections out.elf
  .first 0 1
  .orphan 1 1
  .table 2 4

What fails the ELF link fails the others:

  $ once() { assemble $1 '.section .gnu.linkonce.t.f,"ax"' '.Lf: rts' "${@:2}"; }
  $ once kept; once lost nop .data '.long .Lf'
  $ vk -e 0 kept.o lost.o --oformat srec -o out
  `.Lf' referenced in section `.data' of lost.o: defined in discarded section `.gnu.linkonce.t.f' of lost.o
  [1]
