The built-in scripts, as --verbose shows them.

  $ script() { vk --verbose "$@" | sed '1,/^===/d; /^===/d'; }
  $ for option in -g -n -N -r -Ur; do script $option > script$option; head -1 script$option; done
  /* Script for -z combreloc: combine and sort reloc sections */
  /* Script for -n: mix text and data on same page */
  /* Script for -N: mix text and data on same page; don't align data */
  /* Script for vk -r: link without relocation */
  /* Script for vk -Ur: link w/out relocation, do create constructors */
  $ { diff -u script-n script-N; diff -u script-r script-Ur; } | grep '^[-+]  '
  -  . = ALIGN(256) + (. & (256 - 1));
  +  . = .;
  +    SORT(CONSTRUCTORS)

Only the normal script combines the dynamic relocations:

  $ grep -E '^  \.rela\.(dyn|text)' script-g script-n script-r
  script-g:  .rela.dyn       :
  script-n:  .rela.text      : { *(.rela.text .rela.text.* .rela.gnu.linkonce.t.*) }
  script-r:  .rela.text      0 : { *(.rela.text) }

A relocatable link defines nothing, discards nothing and gathers no families of sections:

  $ grep -E ' = |ENTRY|SEARCH_DIR|DISCARD|\.\*|\(P\)|^  \.[cd]tors' script-r
    .gcc_except_table   0 : ONLY_IF_RO { *(.gcc_except_table .gcc_except_table.*) }
    .gcc_except_table   0 : ONLY_IF_RW { *(.gcc_except_table .gcc_except_table.*) }

Each text, given as a file, links to the same bytes:

  $ printf '.global _start\n_start: nop\n.data\n.long _start\n' | qs -o a.o
  $ for option in -g -n -N -r -Ur; do
  >   vk $option a.o -o built-in && vk $option -T script$option a.o -o file && cmp built-in file
  > done

A script given with -T takes the place of the built-in one and of -dT, unless it says INSERT:

  $ echo 'one = 1;' > one.ld; echo 'two = 2;' > two.ld
  $ echo 'SECTIONS { .x : { three = .; } } INSERT AFTER .text' > insert.ld
  $ names() { vk a.o "$@" && yx a.out | grep -oE ' (one|two|three|_edata)$' | xargs; }
  $ names -dT one.ld; names -dT one.ld -T two.ld; names -T insert.ld
  one
  two
  _edata three
  $ vk --verbose -T one.ld | tail -n +4
  opened script file one.ld
  using external linker script:
  ==================================================
  one = 1;
  
  ==================================================
