Subsections are joined in order, and the section directives remember where they came from:

  $ qs-cases <<'EOF'
  > .text 2 // .byte 2 // .subsection 1 // .byte 1 // .previous // .byte 3 // .text // .byte 0 => 00 01 02 03
  > .data // .pushsection a, 1 // .byte 1 // .section a // .byte 0 // .popsection // .byte 2 //
  >   .previous // .byte 3 => 03 // D_1: 02 // a: 00 01
  > .data // .lcomm x, 1 // .ident "i" // .previous // .byte 1 => 01 // B_1: 1 bytes // .comment: 00 69 00
  > .section a ! .byte 1 ! .bss ! .previous ! .byte 2 => a: 01 02
  > .previous // .popsection => Warning: .previous without corresponding .section; ignored //
  >   Warning: .popsection without corresponding .pushsection; ignored
  > .version "1.2.3" => .note: 06 00 00 00 00 00 00 00 01 00 00 00 31 2e 32 2e 33 00 00 00
  > .gnu_attribute 4, 1 // .gnu_attribute 5, "x" =>
  >   .gnu.attributes: 41 12 00 00 00 67 6e 75 00 01 0a 00 00 00 04 01 05 78 00
  > .gnu_attribute foo, 1 // .gnu_attribute 4 // .gnu_attribute 5, 1 // .gnu_attribute 32, 1 =>
  >   Error: Attribute name not recognised: foo // Error: expected <tag> , <value> //
  >   Error: bad string constant // Error: expected comma
  > EOF
  $ qs-cases -R <<'EOF'
  > .data // .byte 2 // .text 999 // .byte 1 => 01 02
  > EOF

What a section named like the data section holds goes behind the text with -R, and the padding to
the text's alignment goes behind it, whatever its last fill:

  $ qs-cases -R <<'EOF'
  > .balign 4 // .byte 1 // .section D_1 // .byte 2 => 01 00 00 00 02 00 00 00
  > .balign 4 // .byte 1 // .section D_1 // .fill 3, 1, 0xff => 01 00 00 00 ff ff ff 00
  > .balign 4 // .byte 1 // .section D_1 // .balign 2 // .byte 2 => 01 00 00 00 02 00 00 00
  > EOF

Types and flags, given or implied by the name:

  $ cat > elf.s <<'EOF'
  > .section .rodata.str1.1, "aMS", @progbits, 1
  > .section old, "ams", 2
  > .section "a b", #alloc, #write, #nobits
  > .section .data, "a"
  > .section .tbss.x
  > .section .note.n, "a", %progbits
  > .section plain
  > .section D_1, "aw", @progbits
  > EOF
  $ qs elf.s && elf-headers sections a.out .rodata.str1.1 old 'a b' .data .tbss.x .note.n plain
  .rodata.str1.1 PROGBITS aMS 1 1
  old PROGBITS aMS 1 2
  a b NOBITS aw 1 0
  .data PROGBITS aw 1 0
  .tbss.x NOBITS awT 1 0
  .note.n PROGBITS a 1 0
  plain PROGBITS - 1 0
  $ qs-cases <<'EOF'
  > .section .rodata, "aw" => Warning: setting incorrect section attributes for .rodata
  > .section .bss, "aw", @progbits => Warning: setting incorrect section type for .bss
  > .section .init_array, "aw", @progbits => Warning: ignoring incorrect section type for .init_array
  > .section a, "aM", 1 // .section a, "wM", @note, 2 => Warning: ignoring changed section type for a //
  >   Warning: ignoring changed section attributes for a // Warning: ignoring changed section entity size for a
  > .section a, "MG", @odd => Warning: unrecognized section type //
  >   Warning: entity size for SHF_MERGE not specified // Warning: group name for SHF_GROUP not specified
  > .pushsection a, "G", @note, // .popsection => Error: missing name
  > .section a, "q" => Fatal error: unrecognized .section attribute: want a,w,x,M,S,G,T
  > .sect a, alloc // .section => Error: character following name is not '#' // Error: missing name
  > .linkonce odd => Warning: unrecognized .linkonce type `odd' //
  >   Warning: .linkonce is not supported for this object file format
  > EOF

A label is not disturbed by a section of its name:

  $ printf 'nop\nboot: nop\n.section boot\n.long boot\n' | qs && elf-tables symbols a.out boot
  boot 1 0 LOCAL P

A section's name stands for the section's own symbol, which has no name of its own in the table,
whether the name was used before the section was made or after:

  $ printf '.long b\n.section a\n.section b\n.text\n.long a\n' | qs && elf-tables relocs a.out
  P 0 1 b 0
  P 4 1 a 0
  $ elf-tables symbols a.out a b
  a absent
  b absent

Sections of one name are told apart by their groups. A group is named by its symbol, if it has one:

  $ cat > groups.s <<'EOF'
  > .section .text.f, "axG", @progbits, f, comdat
  > f: rts
  > .section .text.f, "axG", @progbits, g
  > .section .data.f, "awG", @progbits, f, comdat
  > .section .data.g, "awG", @progbits, g, comdat
  > .section .text.f, "axG", @progbits, f, comdat
  > again:
  > EOF
  $ qs groups.s && elf-tables groups a.out && elf-tables symbols a.out again
  groups.s: Assembler messages:
  groups.s:7: Warning: assuming all members of group `g' are COMDAT
  f .text.f .data.f
  g .text.f .data.g
  again 1 0 LOCAL .text.f
  $ elf-headers sections a.out .group g
  .group GROUP - 4 4
  g GROUP - 4 4

A section outside any group is one section, however often its grouped namesakes are entered
before and between:

  $ cat > ungrouped.s <<'EOF'
  > .section .text.f, "axG", @progbits, f, comdat
  > .byte 1
  > .section .text.f, "ax"
  > .byte 2
  > .section .text.f, "axG", @progbits, f, comdat
  > .section .text.f, "ax"
  > a: .byte 3
  > EOF
  $ qs ungrouped.s && elf-tables groups a.out && elf-tables symbols a.out a
  f .text.f
  a 1 0 LOCAL .text.f
  $ elf-headers sections a.out .text.f
  .text.f PROGBITS axG 1 0
  .text.f PROGBITS ax 1 0

The vendor's form. ALIGN gives the power of two, and entering a section again only raises it:

  $ cat > vendor.s <<'EOF'
  > .SECTION C, ROMDATA, ALIGN=4
  > .SECTION B_2, DATA
  > .SECTION T, code, align = 8
  > .SECTION C, CODE
  > .SECTION B_1, DATA
  > EOF
  $ qs vendor.s && elf-headers sections a.out C B_2 T B_1
  C PROGBITS a 16 0
  B_2 NOBITS aw 4 0
  T PROGBITS ax 256 0
  B_1 NOBITS aw 4 0
  $ qs-cases <<'EOF'
  > .SECTION a, ALIGN=3 // .SECTION a, DATA, ROM => Error: unrecognised alignment value in .SECTION directive: 3 //
  >   Error: unknown parameter following .SECTION directive: ROM
  > .fb 1 // .list maybe not => Warning: The ".fb" pseudo-op is not implemented //
  >   Warning: expecting either ON or OFF after .list
  > EOF
