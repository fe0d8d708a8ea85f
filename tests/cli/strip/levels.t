An object with one symbol of each kind. Only `used`, `_global` and `_far` are named in relocations.

  $ assemble --keep-locals a '.file "a.c"' '.global _global' '.weak _weak' '_global: bsr _far' \
  >   'local: mov.l #used, r1' '.Llabel: nop' '_weak: rts' '.data' 'used: .long _global' \
  >   '.comm _common, 4' '.global _spare' '.section .debug_str' 'in_debug: .byte 1' '.section .comment' '.byte 2'
  $ symbols() { strip "$@" a.o -o b.o && echo $(elf-tables symbols b.o | cut -d' ' -f1); }
  $ sections() { strip "$@" a.o -o b.o && echo $(elf-layout sections b.o | cut -d' ' -f1); }

The levels; the last one given holds:

  $ symbols -s -g
  local used .Llabel _global _weak _far _common _spare
  $ symbols --strip-unneeded
  used _global _weak _far _common
  $ symbols -X
  a.c local used in_debug _global _weak _far _common _spare
  $ symbols -x
  a.c used _global _weak _far _common _spare
  $ for level in -s -g --strip-unneeded -x -X; do sections $level; done
  .text .data .comment
  .text .data .comment
  .text .data .comment
  .text .data .comment
  .text .data .debug_str .comment

With no level everything goes, relocations too, even when -K or -R is given:

  $ strip a.o -o b.o && yx b.o
  yx: b.o: no symbols
  $ elf-tables relocs b.o
  $ symbols -K _global --keep-file-symbols
  a.c _global
  $ elf-tables relocs b.o
  .data 0 1 _global 0
  $ symbols -R .debug_str -K in_debug -K local
  local

-N alone removes only what it names, -K beats it, and a "!" pattern is one more alternative:

  $ symbols -N local -N _weak -K _weak
  a.c used .Llabel in_debug _global _weak _far _common _spare
  $ symbols -w -N '![_u.]*' -N '_[ws]*'
  used .Llabel _global _far _common

A relocation cannot do without its symbol:

  $ cp a.o before.o; strip -N used a.o
  strip: not stripping symbol `used' because it is named in a relocation
  [1]
  $ strip -g -R .data a.o
  OXL: st*: symbol `used' required but not present (glob)
  strip:st*: No symbols (glob)
  [1]
  $ cmp a.o before.o

A file of debugging information keeps the program's sections without their bytes:

  $ strip --only-keep-debug a.o -o b.o && vellox -h b.o | grep -A1 -E ' \.(text|debug_str)' | grep -v '2\*\*'
                    ALLOC, RELOC, READONLY, CODE
  --
                    CONTENTS, READONLY, DEBUGGING

A group shrinks with its members, goes with the last of them, and goes with its signature:

  $ assemble g '.section .a,"axG",@progbits,_f,comdat' 'nop' '.section .b,"awG",@progbits,_f,comdat' \
  >   '.byte 1' '.section .c,"axG",@progbits,_f,comdat' '.global _f' '_f: rts'
  $ groups() { strip "$@" g.o -o b.o && echo "[$(elf-tables groups b.o)]" && vellox -h b.o > /dev/null; }
  $ groups -g; groups -g -R .b; groups -K _f; groups -g -R .a -R .b -R .c; groups -s; groups -N _f
  [_f .a .b .c]
  [_f .a .c]
  [_f .a .b .c]
  []
  []
  []
