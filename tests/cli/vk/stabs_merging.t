  $ link() { vk -T "$TESTDIR/plain.script" -o out "$@"; }
  $ unit() { assemble $1 '.stabs "h", 0x82, 0, 0, 0' ".stabs \"$2\", 0x80, 0, 0, 0" '.stabn 0xa2, 0, 0, 0'; }

One header entry describes the joined sections. A header file that comes again, even under another
file number, shrinks to one entry that has the same sum of characters; one that differs stays:

  $ unit a 't(1,2)'; unit b 't(7,2)'; unit c 't(1,3)'
  $ link a.o b.o c.o && elf-tables stabs out
  0 7 15 a.s
  82 0 123 h
  80 0 0 t(1,2)
  a2 0 0
  c2 0 123 h
  82 0 124 h
  80 0 0 t(1,3)
  a2 0 0

The entries of discarded functions and variables go, and the others' relocations move up:

  $ assemble d '.section .text.dead,"ax"' 'dead: nop' '.section .text.main,"ax"' 'nop' \
  >   '.global main' 'main: rts' \
  >   '.stabs "dead", 0x24, 0, 0, dead' '.stabn 0x44, 0, 1, 0' '.stabs "", 0x24, 0, 0, 1' \
  >   '.stabs "static", 0x26, 0, 0, dead' \
  >   '.stabs "main", 0x24, 0, 0, main' '.stabn 0x44, 0, 2, 0' '.stabs "", 0x24, 0, 0, 1'
  $ link -q --gc-sections -e main d.o && elf-tables stabs out && elf-tables relocs out
  0 3 16 d.s
  24 0 1001 main
  44 2 0
  24 0 1
  .stab 0 0 UNDEF 0
  .stab 0 0 UNDEF 0
  .stab 14 1 main 0

In the traditional format, and when the size is no multiple of an entry's, nothing is merged:

  $ link --traditional-format a.o b.o && elf-layout sections out | grep '.stab '
  .stab 0 60
  $ assemble ragged '.stabn 0x44, 0, 1, 0' '.section .stab' '.byte 0'
  $ link ragged.o && elf-layout sections out | grep '.stab '
  .stab 0 1c

A string index outside the strings fails the link, also inside a header file:

  $ assemble bad '.stabs "h", 0x82, 0, 0, 0' '.section .stab' '.long 999, 0x80, 0'
  $ link bad.o
  vk: bad.o(.stab+0x18): Stabs entry has invalid string index.
  bad.o: could not read symbols: Bad value
  [1]
