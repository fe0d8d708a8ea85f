  $ link() { vk -T "$TESTDIR/plain.script" -o out "$@"; }
  $ assemble a .data 'a_local: .long 0' .text nop
  $ assemble b .text '.global g' 'g: nop' .data '.byte 0' 'b_local: .long .data + 2, g + 2'

Local symbols come file by file, in the order in which the output's sections reach the files:

  $ echo 'SECTIONS { .text : { *b.o(.text) *(.text) } .data : { *(.data) } }' > order.script
  $ vk -T order.script a.o b.o -o out && elf-tables symbols out
  b_local 7 0 LOCAL .data
  a_local 2 0 LOCAL .data
  g 0 0 GLOBAL .text
  $ link -x a.o b.o && elf-tables symbols out
  g 1001 0 GLOBAL .text
  $ echo a_local > keep && link --retain-symbols-file keep a.o b.o && elf-tables symbols out
  a_local 2000 0 LOCAL .data

Relocations that are carried over count from the output's sections, and a global symbol that they
name is written even when all others are stripped:

  $ vk -r a.o b.o -o partial.o && elf-tables relocs partial.o
  .data 5 1 .data 6
  .data 9 1 g 2
  $ link -q -s a.o b.o && elf-tables relocs out && elf-tables symbols out
  .data 2005 1 .data 6
  .data 2009 1 g 2
  g 1001 0 GLOBAL .text

A local symbol is written for that purpose in spite of -x, but not in spite of -s:

  $ assemble label .data 'label: .long label' 'other:'
  $ vk -r -x a.o label.o -o out && elf-tables relocs out && elf-tables symbols out
  .data 4 1 label 0
  label 4 0 LOCAL .data
  $ link -q -s label.o
  vk: final link failed: Invalid operation
  [1]

Linking in two steps, or to another format, gives the same bytes:

  $ link a.o b.o && elf-layout bytes out .data
  00 00 00 00 00 06 20 00 00 03 10 00 00
  $ link partial.o && elf-layout bytes out .data
  00 00 00 00 00 06 20 00 00 03 10 00 00
  $ link --oformat binary a.o b.o && od -An -tx1 -j 4096 out
   00 00 00 00 00 06 20 00 00 03 10 00 00

That holds for commons, for weak, unique and wrapped symbols, and for those of another program:

  $ assemble c .data '.comm c, 4, 16' '.weak w' '.type u, @gnu_unique_object' 'u: .long c, w, u, _f, g'
  $ assemble d .bss '.space 1' '.comm c, 8, 2' .text '.global ___wrap_f' 'nop' '___wrap_f: rts'
  $ link a.o b.o && mv out other
  $ link --wrap f -R other c.o d.o && elf-layout bytes out .data
  10 30 00 00 00 00 00 00 00 20 00 00 01 10 00 00 01 10 00 00
  $ link --wrap f -R other --oformat binary c.o d.o && od -An -tx1 -w20 -j 4096 out
   10 30 00 00 00 00 00 00 00 20 00 00 01 10 00 00 01 10 00 00

So it does for a weak reference to a symbol that the script provides:

  $ echo 'PROVIDE (w = 0x77);' > provide.script
  $ link --wrap f -R other provide.script c.o d.o && elf-layout bytes out .data | cut -c13-23
  77 00 00 00
  $ link --wrap f -R other provide.script --oformat binary c.o d.o && od -An -tx1 -j 4100 -N 4 out
   77 00 00 00

Relocations with addends and without may meet in one output section. Those of the first input's
kind go to the section's own relocation section, and the others to a second one, which follows it:

  $ assemble rel .data '.long 0, g' && elf-rel rel.o .rela.data
  $ vk -r b.o rel.o -o mixed.o && elf-tables relocs mixed.o
  .data 1 1 .data 2
  .data 5 1 g 2
  .data d 1 g
  $ elf-headers sections mixed.o .rela.data .rel.data
  .rela.data RELA - 4 12
  .rel.data REL - 4 8
  $ vellox -r mixed.o | grep R_RX
  00000001 R_RX_DIR32        .data+0x00000002
  00000005 R_RX_DIR32        g+0x00000002
  0000000d R_RX_DIR32        g
  $ vk -r rel.o b.o -o reversed.o && elf-tables relocs reversed.o
  .data 4 1 g
  .data 9 1 .data a
  .data d 1 g 2
  $ link -q b.o rel.o && elf-tables relocs out
  .data 2001 1 .data 2
  .data 2005 1 g 2
  .data 200d 1 g

A later link takes both, and gives the bytes of a link in one step. A copy writes the kind with
addends:

  $ for inputs in mixed.o 'b.o rel.o' reversed.o; do link $inputs && elf-layout bytes out .data; done
  00 02 20 00 00 02 10 00 00 00 00 00 00 00 10 00 00
  00 02 20 00 00 02 10 00 00 00 00 00 00 00 10 00 00
  00 00 00 00 00 10 00 00 00 0a 20 00 00 02 10 00 00
  $ strip -g mixed.o -o copy.o && elf-tables relocs copy.o
  .data 1 1 .data 2
  .data 5 1 g 2
  .data d 1 g 0

A relocation without an addend cannot follow its section to another offset, since its field's
bytes are no addend here. At offset 0 it can:

  $ assemble local .data '.long 0, .data' && elf-rel local.o .rela.data
  $ vk -r b.o local.o -o out
  vk: local.o: section .data: a relocation without an addend cannot hold the addend 0x9 that it needs at offset 0x4
  vk: final link failed: Invalid operation
  [1]
  $ vk -r local.o b.o -o out && elf-tables relocs out | sed -n 1p
  .data 4 1 .data

A thread-local symbol counts from the start of the thread-local sections, if there are any:

  $ assemble tls '.section .tdata,"awT"' '.long 0' 't: .long 0'
  $ vk tls.o -e 0 -o out && elf-tables symbols out t
  t 4 0 LOCAL .tdata
  $ cp a.o odd.o && elf-poke odd.o symbol a_local info 6
  $ link odd.o && elf-tables symbols out a_local
  a_local 2000 0 LOCAL .data

The stack is executable unless every input says that it need not be:

  $ stack() { link "$@" && vellox -p out | grep -A1 STACK | grep -o 'flags.*'; }
  $ assemble safe '.section .note.GNU-stack,""' .text nop
  $ stack safe.o; stack safe.o a.o; stack a.o
  flags rw-
  flags rwx
  [1]

Sections that describe others come in the order of those, and may not be mixed with ordinary ones:

  $ for n in 1 2; do
  >   assemble index$n .text nop '.section .index,"a"' ".byte $n"
  >   elf-poke index$n.o section .index flags 0x82 && elf-poke index$n.o section .index link 1
  > done
  $ echo 'SECTIONS { .text : { index2.o(.text) *(.text) } .index : { index1.o(.index) *(.index) } }' > index.script
  $ vk -T index.script index1.o index2.o -o out && elf-layout bytes out .index
  02 01
  $ assemble plain '.section .index,"a"' '.byte 3'
  $ vk -T index.script index1.o index2.o plain.o -o out
  vk: .index has both ordered [`.index' in index2.o] and unordered [`.index' in plain.o] sections
  vk: final link failed: Bad value
  [1]

The name of a complex symbol is an expression over symbols, sections and the place of its use:

  $ complex() {
  >   assemble e .data 'here: .long room_for_an_expression_in_this_name' &&
  >   elf-poke e.o symbol room_for_an_expression_in_this_name info 0x18 &&
  >   elf-poke e.o rename room_for_an_expression_in_this_name - "$1" &&
  >   link e.o b.o && elf-layout bytes out .data | cut -c1-11
  > }
  $ complex '+:s1:g:s4:here'; complex '-:S9:.data.end:.'; complex 's4:none'
  00 30 00 00
  0d 00 00 00
  vk: undefined symbol reference in complex symbol: none
  [1]

Damaged indexes fail the link:

  $ cp b.o bad.o && elf-poke bad.o reloc .rela.data symbol 0x99 && link bad.o
  vk: bad.o: bad reloc symbol index \(0x99 >= 0x[0-9a-f]+\) for offset 0x1 in section `.data' (re)
  vk: final link failed: Bad value
  [1]
  $ cp b.o bad.o && elf-poke bad.o symbol g info 0
  $ echo 'SECTIONS { .data : { KEEP (*(.data)) } }' > keep.script
  $ vk -T keep.script --gc-sections bad.o -o out
  vk: error: bad.o contains a reloc \(0x0000000000000[0-9a-f]01\) for section .data that references a non-existent global symbol (re)
  vk: final link failed: Bad value
  [1]
  $ cp b.o bad.o && elf-poke bad.o symbol b_local shndx 0x99 && link bad.o
  vk: final link failed: Bad value
  [1]
