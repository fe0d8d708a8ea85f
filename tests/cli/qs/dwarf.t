  $ program() { vellox -s -j .debug_line a.out | grep '^ ' | cut -c7-41 | tr -d ' \n' | sed 's/.*000502........//; s/../& /g; s/ $/\n/'; }
  $ link() { vk --oformat elf32-rx-$1 -T link.ld a.out -o a.elf; }
  $ echo 'SECTIONS { .text 0x100 : { *(P) *(X) . = ALIGN(4); } }' > link.ld
  $ rows() { dwarfdump -l "$1" | awk '/^0x/ { gsub(/[][,]/, " "); $1 = $1; print }'; }

Each source line with code gets a row at its first byte, also when relaxation resizes it:

  $ mkdir src; printf 'nop ! nop\nbra far\n\n.space 200\nfar: mov.l #far, r1\nrts\n' > src/a.s
  $ for order in '-EL le' '-EB be'; do
  >   qs ${order% *} --gdwarf-2 --debug-prefix-map "$PWD=/build" src/a.s && link ${order#* } && rows a.elf
  > done | sort | uniq -c
        2 0x00000100 1 0 NS uri: "/build/src/a.s"
        2 0x00000102 2 0 NS
        2 0x000001cd 5 0 NS
        2 0x000001d3 6 0 NS
        2 0x000001d4 6 0 NS ET
  $ dwarfdump -i a.elf | grep -o 'DW_AT.*' | tr -s ' '
  DW_AT_stmt_list 0x00000000
  DW_AT_low_pc 0x00000100
  DW_AT_high_pc 0x000001d4
  DW_AT_name src/a.s
  DW_AT_comp_dir /build
  DW_AT_producer ZEP QS 2.20.51
  DW_AT_language DW_LANG_Mips_Assembler

Code in two sections is described by ranges:

  $ printf 'nop\n.section X,"ax"\nnop\nnop\n' | qs -g && link le && dwarfdump -a a.elf > dump
  $ grep -o 'DW_AT_ranges\|DW_AT_low_pc\|length of 0x[0-9a-f]*\|ERROR' dump | uniq | xargs
  DW_AT_ranges length of 0x00000001 length of 0x00000002

Each step takes its shortest encoding:

  $ step() {
  >   printf '.file 1 "c"\n.loc 1 7\nnop\n.fill %d\n.loc 1 %d\nnop\n' $(($2 - 1)) $((7 + $1)) | qs
  >   program | sed 's/^18 //; s/ 02 01 00 01 01$//'
  > }
  $ step 0 2; step 8 17; step -5 1; step 9 1; step -6 300; step 1 35
  2e
  08 1a
  1b
  03 09 20
  03 7a 02 ac 02 01
  02 23 13

A compiler's own positions replace the generated ones, and its own unit is left alone:

  $ qs -g <<'EOF'
  > .file 2 "inc/y.h"
  > .file 1 "src/x.c"
  > .loc 1 1 3 prologue_end
  > nop
  > .loc 2 2 is_stmt 0 isa 1 discriminator 4 basic_block epilogue_begin
  > .loc 2 3
  > nop
  > .loc_mark_labels 1
  > label: .space 17
  > .section .debug_info
  > .byte 0
  > EOF
  $ program
  01 04 02 00 02 04 04 0c 01 06 07 0b 21 13 07 20 08 00 01 01
  $ vellox -h a.out | grep -o '\.debug_[a-z]*' | xargs
  .debug_info .debug_line
  $ tr '\0\1\2' '\n' < a.out | grep -ax 'src.*\|inc.*\|x\.c\|y\.h' | xargs
  inc src x.c y.h

Faults:

  $ qs-cases <<'EOF'
  > .file 0 "a" => Error: file number less than one
  > .file 1 "a" // .file 1 "b" => Error: file number 1 already allocated
  > .loc 3 1 => Error: unassigned file number 3
  > .file 2 "a" // .loc 2 1 // nop => Error: unassigned file number 1
  > .file 1 "a" // .loc 1 5 is_stmt 2 => Error: is_stmt value not 0 or 1
  > .file 1 "a" // .loc 1 5 isa -1 => Error: isa number less than zero
  > .file 1 "a" // .loc 1 5 view => Error: unknown .loc sub-directive `view'
  > .loc_mark_labels 2 => Error: expected 0 or 1
  > EOF
  $ printf '.file 4000000000 "a"\n.loc 4000000000 1\nnop\n' | qs 2>&1 | grep -c unassigned
  100
