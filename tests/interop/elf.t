An independent reader finds in our files what the library finds, in both byte orders:

  $ cat > script <<'END'
  > SECTIONS { .text 0x8000 : { *(.text) } .data 0x100 : AT(0x9000) { *(.data) } .bss : { *(COMMON) } }
  > END
  $ for order in little big; do
  >   assemble --m$order-endian-data a '.global _start' 'nop' '_start: mov.l #table + 4, r1' 'bsr _hook' \
  >     '.weak _hook' '_hook: rts' '.data' '.balign 4' 'table: .long _start - 1, _pool' '.comm _pool, 24'
  >   vk --oformat elf32-rx-${order:0:1}e -T script -e _start a.o -o a.elf && judge-elf a.o a.elf
  > done
  elf32-rx-le header sections symbols relocations
  elf32-rx-le header sections segments symbols
  elf32-rx-be header sections symbols relocations
  elf32-rx-be header sections segments symbols

A compiler's objects for other machines are read through the generic formats:

  $ cat > foreign.c <<'END'
  > extern int probe(const char*);
  > static int calls = 1;
  > int pool[8];
  > __attribute__((weak)) int total(void) { return probe("text") + pool[3] + ++calls; }
  > END
  $ for target in i386 powerpc; do
  >   clang --target=$target-linux -c -gdwarf-2 -fcommon -fno-pic foreign.c -o $target.o
  > done
  $ judge-elf i386.o powerpc.o
  elf32-little header sections symbols relocations
  elf32-big header sections symbols relocations

In an archive such an object is copied as it is. Alone it is only stripped when its format is named,
and then keeps its machine and the types of its relocations:

  $ kb rcS foreign.a powerpc.o && strip foreign.a && kb p foreign.a | cmp - powerpc.o
  strip: Unable to recognise the format of the input file `foreign.a(powerpc.o)'
  $ describe() { /usr/bin/python3 -c '
  > import sys
  > from elftools.elf.elffile import ELFFile
  > elf = ELFFile(open(sys.argv[1], "rb"))
  > print(elf["e_machine"], [each["r_info_type"] for each in elf.get_section_by_name(sys.argv[2]).iter_relocations()])
  > ' "$@"; }
  $ strip -F elf32-big -g powerpc.o -o stripped.o
  $ diff <(describe powerpc.o .rela.text) <(describe stripped.o .rela.text)
  $ describe stripped.o .rela.text
  EM_PPC \[[1-9].*\] (re)

More sections than a 16-bit index can count:

  $ seq -f '.section s%g,"a"' 70000 > many.s && echo 'last: .byte 1' >> many.s
  $ qs many.s -o many.o && vellox -t many.o | grep last | cut -f1
  00000000 l       s70000
  $ /usr/bin/python3 -c '
  > from elftools.elf.elffile import ELFFile
  > elf = ELFFile(open("many.o", "rb"))
  > symbols, indexes = (elf.get_section(elf.num_sections() - back) for back in (3, 2))
  > position = next(i for i in reversed(range(symbols.num_symbols())) if symbols.get_symbol(i).name == "last")
  > print(elf["e_shnum"], elf.get_section(indexes.get_section_index(position)).name)'
  0 s70000
