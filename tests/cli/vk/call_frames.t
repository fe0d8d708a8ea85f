  $ link() { vk -T "$TESTDIR/plain.script" -o out "$@"; }
  $ frames() { elf-layout bytes out .eh_frame | fold -w 48 | sed 's/ $//'; }
  $ code() { printf '.section .text.%s,"ax"\n.global %s\n%s: rts\n' $1 $1 $1; }

A CIE of version 1 with the given augmentation and instructions, and an FDE for the last CIE:

  $ cie() { printf '.section .eh_frame,"a"\n1: .long 3f - 2f\n2: .long 0\n.byte 1\n.asciz "%s"\n.byte 1, 0x7c, 17\n%s\n3:\n' "$1" "$2"; }
  $ fde() { printf '.long 3f - 2f\n2: .long 2b - 1b, %s, 1\n%s\n3:\n' "$1" "${2:-}"; }
  $ plain=$(cie '' '.byte 0x0c, 0, 4')

Equal CIEs are merged, trailing no-ops are cut, and only the last terminator stays:

  $ assemble a "$(code a)" "$plain" "$(fde a '.space 8')" '.long 0'
  $ assemble b "$(code b)" "$plain" "$(fde b '.byte 0x41')" '.long 0'
  $ link a.o b.o && frames
  0c 00 00 00 00 00 00 00 01 00 01 7c 11 0c 00 04
  0c 00 00 00 14 00 00 00 00 10 00 00 01 00 00 00
  10 00 00 00 24 00 00 00 01 10 00 00 01 00 00 00
  41 00 00 00 00 00 00 00

CIEs that differ only far into their instructions are not:

  $ for n in 1 2; do assemble long$n "$(code f$n)" "$(cie '' ".fill 50, 1, 0x0a
  > .byte 0x4$n")" "$(fde f$n)"; done
  $ link long1.o long2.o && elf-layout sections out | grep eh_frame
  .eh_frame 5000 a0

An FDE does not keep its function. It goes with it, and so does a CIE that is left without FDEs.
A kept function keeps its personality routine and its exception table:

  $ assemble c "$(code dead; code main; code personality; code table)" "$plain" "$(fde dead)" \
  >   "$(cie zPL '.byte 6, 0
  > .long personality
  > .byte 0')" "$(fde main '.byte 4
  > .long table')"
  $ link -q --gc-sections -e main c.o && frames && elf-tables relocs out
  14 00 00 00 00 00 00 00 01 7a 50 4c 00 01 7c 11
  06 00 01 10 00 00 00 00 14 00 00 00 1c 00 00 00
  00 10 00 00 01 00 00 00 04 02 10 00 00 00 00 00
  .eh_frame 5000 0 UNDEF 0
  .eh_frame 5012 1 personality 0
  .eh_frame 5020 1 main 0
  .eh_frame 5029 1 table 0

A section that was parsed for garbage collection but is not edited keeps its relocations:

  $ vk -r --gc-sections -e main -T "$TESTDIR/plain.script" c.o -o out && elf-tables relocs out | grep main
  .eh_frame 3f 1 main 0

A pc-relative address stays on its function when the FDE moves up:

  $ assemble d "$(code dead; code main)" "$(cie zR '.byte 1, 0x1b, 0, 0, 0')" \
  >   "$(fde 'dead - .' '.byte 0, 0, 0, 0')" "$(fde 'main - .' '.byte 0, 0, 0, 0')"
  $ link --gc-sections -e main d.o && frames | tail -2
  1b 00 00 00 10 00 00 00 18 00 00 00 e4 bf ff ff
  01 00 00 00 00 00 00 00

An FDE goes with the copy of its function that the link discards:

  $ for n in 1 2; do
  >   assemble copy$n '.section .gnu.linkonce.t.f,"ax"' '.Lf: rts' "$plain" "$(fde .Lf)" '.long 0'
  > done
  $ link copy1.o copy2.o && frames
  0c 00 00 00 00 00 00 00 01 00 01 7c 11 0c 00 04
  0c 00 00 00 14 00 00 00 00 10 00 00 01 00 00 00
  00 00 00 00

A section that cannot be understood is linked as it is:

  $ for bad in "$(cie zX '.byte 0')" "$(cie '' '.byte 1, 0, 0, 0, 0')" "$(cie '' '.byte 0x3f')" \
  >     "$plain
  > .long 99"; do
  >   assemble bad "$bad" && link bad.o && elf-layout sections out
  > done
  vk: error in bad.o(.eh_frame); no .eh_frame_hdr table will be created.
  .eh_frame 5000 10
  vk: error in bad.o(.eh_frame); no .eh_frame_hdr table will be created.
  .eh_frame 5000 12
  vk: error in bad.o(.eh_frame); no .eh_frame_hdr table will be created.
  .eh_frame 5000 e
  vk: error in bad.o(.eh_frame); no .eh_frame_hdr table will be created.
  .eh_frame 5000 14
