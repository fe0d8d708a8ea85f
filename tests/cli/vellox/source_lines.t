  $ show() { vellox --no-show-raw-insn "$@" | grep -v '^$\|>:$\|^Disassembly\|file format' | tr '\t' '|' | sed "s|$PWD|.|"; }

  $ mkdir src; cat > src/a.s <<'END'
  > ; one
  > ; two
  > ; three
  > 	.global _start
  > 	.type _start, @function
  > _start:
  > 	nop ; seven
  > 	; eight
  > 	bsr.a _helper ; nine
  > 	.section second, "ax"
  > 	.global _late
  > _late:	rts ; twelve
  > END
  $ printf '.global _helper\n_helper:\n\trte\n' > src/b.s
  $ echo 'SECTIONS { .text 0x100 : { *(P) *(second) } }' > a.ld

Objects, whose sections all start at 0, and executables are given the right lines:

  $ qs --gdwarf-2 src/a.s -o a.o && qs --gdwarf-2 src/b.s -o b.o && vk -T a.ld a.o b.o -o dwarf
  $ show -dl a.o | cut -d'|' -f1,2
  _start():
  ./src/a.s:7
     0:|nop
  ./src/a.s:9
     1:|bsr.a
  _late():
  ./src/a.s:12
     0:|rts
  $ show -dl dwarf | grep '\.s:'
  ./src/a.s:7
  ./src/a.s:9
  ./src/b.s:3
  ./src/a.s:12
  $ show -rl -j P a.o | tail -3 | cut -c1-11
  _start():
  ./src/a.s:9
  00000002 R_
  $ yx -lg a.o | cut -c10- | tr '\t' '|' | sed "s|$PWD|.|"
  U _helper|./src/a.s:9
  T _late|./src/a.s:12
  T _start|./src/a.s:7
  $ vk -T a.ld a.o -o broken 2>&1 | grep -o 'src/a.s:[0-9]*: undefined reference'
  src/a.s:9: undefined reference

A link that has asked for a line before its layout is still given the right ones after it:

  $ printf '.global _late\n_late: nop\n' | qs -o rival.o
  $ vk -T a.ld rival.o a.o -o broken 2>&1 | grep -o 'src/a.s:[0-9]*: [a-z]*'
  src/a.s:12: multiple
  src/a.s:9: undefined

Reading the lines leaves the relocations as they were, and the other way round:

  $ vellox -r a.o | tail -n +4 > plain; vellox -W -r a.o | tail -n $(wc -l < plain) | diff - plain
  $ show -dl a.o > plain; show -W -dl a.o | tail -n $(wc -l < plain) | diff - plain

The same with STABS:

  $ head -9 src/a.s > src/c.s
  $ qs --gstabs src/c.s -o c.o && qs --gstabs src/b.s -o d.o && vk -T a.ld c.o d.o -o stabs
  $ for file in c.o stabs; do show -dl $file | grep -o 'src/.*'; done
  src/c.s:7
  src/c.s:9
  src/c.s:7
  src/c.s:9
  src/b.s:3
  $ yx -lu c.o | grep -o 'src/.*'
  src/c.s:9
  $ vk -T a.ld c.o -o broken 2>&1 | grep -o 'src/c.s:[0-9]*: undefined reference'
  src/c.s:9: undefined reference

Source text starts five lines early, or at the top, and is not repeated:

  $ show -S -j P a.o | cut -d'|' -f1,2
  ; two
  ; three
  |.global _start
  |.type _start, @function
  _start:
  |nop ; seven
     0:|nop
  |; eight
  |bsr.a _helper ; nine
     1:|bsr.a
  $ show -S --file-start-context a.o | head -1
  ; one

A source that has moved is found under a prefix or in a named directory, with any line ends:

  $ mkdir -p moved/src; sed 's/$/\r/' src/a.s > moved/src/a.s; rm src/a.s
  $ show -S -j second a.o
     0:|rts
  $ show -S -j second -I absent -I moved/src a.o | tail -2
  _late:|rts ; twelve
     0:|rts
  $ show -Sl -j second --prefix=moved// --prefix-strip=$(printf %s "$PWD" | tr -cd / | wc -c) a.o | head -3
  _late():
  moved/src/a.s:12
  |nop ; seven

An information section that the source aligns is read like any other:

  $ printf '\tnop\n\t.section .debug_info\n\t.balign 4\n' > aligned.s
  $ qs -g aligned.s -o aligned.o && show -dl aligned.o
  L0\x01(): (esc)
  ./aligned.s:1
     0:|nop
