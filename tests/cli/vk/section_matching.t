Which input sections a pattern selects, and in what order.

Each section holds one labelled byte; the label tells file, section and alignment.

  $ part() { printf '.section %s, "a"\n.balign %s\n.global %s\n%s: .byte 0\n' $2 $3 $1 $1; }
  $ assemble b "$(part x_b_c1 .part.c 1; part x_b_a4 .part.a 4; part x_b_rest .rest 1)"
  $ assemble a "$(part x_a_b2 .part.b 2; part x_a_a1 .part.a 1)"
  $ assemble m "$(part x_m_b8 .part.b 8)" && kb rcs lib.a m.o
  $ order() {
  >   echo "SECTIONS { .all : { $1 } /DISCARD/ : { *(*) } }" > s.ld; shift
  >   vk -T s.ld b.o a.o -u x_m_b8 lib.a "$@" -o out && elf-layout order out x_
  > }

Files go in load order and sections in file order, whatever the order of the patterns:

  $ order '*(.rest .part.[ab])'
  x_b_a4 x_b_rest x_a_b2 x_a_a1 x_m_b8
  $ order '*(.rest) *(.part.?) *(.rest)'
  x_b_rest x_b_c1 x_b_a4 x_a_b2 x_a_a1 x_m_b8

Sorting is stable and works across files, unless the files are sorted too:

  $ for pattern in '*(SORT(.part.*))' '*(SORT_BY_ALIGNMENT(.part.*))' \
  >     '*(SORT_BY_ALIGNMENT(SORT_BY_NAME(.p*)))' 'SORT(*)(SORT(.part.*))' 'SORT(*)(.part.*)' \
  >     '*(.rest SORT(.part.*))' '*(SORT(.part.a) .part.b*)' '*(SORT(.part.c) SORT(.part.a))'; do
  >   order "$pattern"
  > done
  x_b_a4 x_a_a1 x_a_b2 x_m_b8 x_b_c1
  x_m_b8 x_b_a4 x_a_b2 x_b_c1 x_a_a1
  x_m_b8 x_b_a4 x_a_b2 x_a_a1 x_b_c1
  x_a_a1 x_a_b2 x_b_a4 x_b_c1 x_m_b8
  x_a_b2 x_a_a1 x_b_c1 x_b_a4 x_m_b8
  x_b_a4 x_a_a1 x_a_b2 x_m_b8 x_b_c1 x_b_rest
  x_b_a4 x_a_a1 x_a_b2 x_m_b8
  x_b_a4 x_a_a1 x_b_c1

A statement that sorts after attaching (here because its pattern is short) attaches in file order,
so the first section of the file, not of the sorted order, gives the output section its type:

  $ assemble n '.section .n.z, "a", @note' '.long 1' '.section .n.a, "a", @nobits' '.space 4'
  $ echo 'SECTIONS { .n : { *(SORT(.n*)) } }' > s.ld
  $ vk -T s.ld n.o -o out && elf-headers sections out .n
  .n NOTE a 1 0

--sort-section sorts what the script leaves unsorted, and breaks the ties of the other kind:

  $ order '*(SORT(.part.*))' --sort-section alignment
  x_b_a4 x_a_a1 x_m_b8 x_a_b2 x_b_c1
  $ order '*(SORT_BY_ALIGNMENT(.part.*))' --sort-section name
  x_m_b8 x_b_a4 x_a_b2 x_a_a1 x_b_c1
  $ for setting in name alignment; do order '*(.part.*)' --sort-section $setting; done
  x_b_a4 x_a_a1 x_a_b2 x_m_b8 x_b_c1
  x_m_b8 x_b_a4 x_a_b2 x_b_c1 x_a_a1

Where the patterns sort in different ways, each section goes before the first one that it precedes
in its own way. A few simple patterns that start with a sort by name, and that no name can match
twice, use a search tree instead, in which a section meets only some of the others:

  $ assemble k "$(part x_c4 .key.c 4; part x_1 .key 1; part x_b2 .key.b 2; part x_a8 .key.a 8)"
  $ for pattern in 'SORT(.key) SORT_BY_ALIGNMENT(.k*.*)' 'SORT(.key) SORT_BY_ALIGNMENT(.key.*)' \
  >     'SORT(.key) .key.*' '.key SORT(.key.*)' 'SORT(.key) SORT_BY_ALIGNMENT(.key*)'; do
  >   order "*($pattern)" k.o
  > done
  x_a8 x_b2 x_1 x_c4
  x_a8 x_1 x_c4 x_b2
  x_1 x_c4 x_b2 x_a8
  x_a8 x_b2 x_c4 x_1
  x_a8 x_b2 x_1 x_c4

Files are selected by name, pattern or archive, and can be excluded in the same ways:

  $ for pattern in a.o 'lib.a(.part.*)' '[am].o(.part.b)' 'lib.a:(*)' '*.a:m.o(*)' ':*(.part.b)' \
  >     '*(EXCLUDE_FILE(a.o *.a) .part.*)' '*(EXCLUDE_FILE(lib.a: :b.o) .part.*)'; do
  >   order "$pattern"
  > done
  x_a_b2 x_a_a1
  x_m_b8
  x_a_b2 x_m_b8
  x_m_b8
  x_m_b8
  x_a_b2
  x_b_c1 x_b_a4
  x_a_b2 x_a_a1

KEEP shields a section from garbage collection:

  $ order 'KEEP(*(.rest)) *(.part.*)' --gc-sections
  x_b_rest x_m_b8

Of two descriptions with opposite constraints, the one that suits the inputs is used:

  $ assemble w '.section .rest, "aw"' '.byte 0'
  $ cat > s.ld <<'END'
  > SECTIONS { .rest 0x100 : ONLY_IF_RO { *(.rest) } .rest 0x200 : ONLY_IF_RW { *(.rest) }
  >            /DISCARD/ : { *(*) } }
  > END
  $ for files in b.o 'b.o w.o'; do vk -T s.ld $files -o out && elf-layout sections out; done
  .rest 100 1
  .rest 200 2

Only the sections that no statement before has taken count:

  $ sed 's/SECTIONS {/SECTIONS { .w 0x10 : { w.o(.rest) }/' s.ld > taken.ld
  $ vk -T taken.ld b.o w.o -o out && elf-layout sections out | xargs
  .w 10 1 .rest 100 1

When both suit, neither writes over the other:

  $ sed -i 's/ONLY_IF_RO { ..\.rest/ONLY_IF_RO { *(.part.c/' s.ld
  $ vk -T s.ld b.o w.o -o out && elf-layout sections out | xargs
  .rest 100 1 .rest 200 2

A second description of a name extends the first:

  $ echo 'SECTIONS { .one : { *(.rest) } .two : { *(.part.c) } .one : { *(.part.a) } }' > s.ld
  $ vk -T s.ld b.o -o out && elf-layout order out x_
  x_b_rest x_b_a4 x_b_c1

Nothing but patterns may stand in /DISCARD/:

  $ echo 'SECTIONS { /DISCARD/ : { x = 1; } }' > s.ld; vk -T s.ld b.o -o out
  vk: Illegal use of `/DISCARD/' section
  [1]
