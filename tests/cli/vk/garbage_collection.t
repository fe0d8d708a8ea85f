  $ link() { vk -T "$TESTDIR/plain.script" -o out --gc-sections --print-gc-sections "$@"; }
  $ code() { printf '.section .text.%s,"ax"\n.global %s\n%s: .long %s\n' $1 $1 $1 ${2:-0}; }

What the entry symbol reaches stays, through global and local symbols and whole groups. The
symbols of the rest are not written. Empty sections go without a word:

  $ assemble a "$(code main helper)" "$(code dead helper)" "$(code helper .Ltable)" \
  >   '.section .data.table,"awG",@progbits,g,comdat' '.Ltable: .byte 1' \
  >   '.section .data.friend,"awG",@progbits,g,comdat' '.byte 2' \
  >   '.section .data.empty,"aw"' '.comm lonely, 4'
  $ link -e main a.o && elf-layout sections out && elf-tables symbols out dead helper
  vk: Removing unused section '.text.dead' in file 'a.o'
  .text 1000 8
  .data 2000 2
  dead absent
  helper 1004 0 GLOBAL .text
  $ link -e main -u dead a.o && elf-layout symbols out dead
  dead 1004

Debugging sections, notes and plain comments are never removed, and keep nothing. A section that is
not allocated but has relocations is removed:

  $ assemble b "$(code main)" "$(code described)" '.section .debug_info' '.long described' \
  >   '.section .note.x,"a",@note' '.long 0, 0, 0' '.section .comment' '.byte 1' \
  >   '.section .table,""' '.long main'
  $ link -e main b.o && elf-layout bytes out .debug_info
  vk: Removing unused section '.text.described' in file 'b.o'
  vk: Removing unused section '.table' in file 'b.o'
  00 00 00 00

A reference to the start or the end of a section keeps every section of that name, and what those
refer to, also in a file that comes earlier:

  $ assemble early '.section hooks,"a"' '.long hook' "$(code hook)" '.section ends,"a"' '.byte 9'
  $ assemble late "$(code main __start_hooks)" '.long __stop_ends'
  $ link -e main --unresolved-symbols=ignore-all early.o late.o && elf-layout symbols out hook
  hook 1000

In a relocatable link too, the entry that a script names keeps its section. A group stays whole,
also when only a later member is referred to, or goes whole:

  $ assemble r "$(code main .Lkept)" \
  >   '.section .text.used,"axG",@progbits,used,comdat' '.byte 1' \
  >   '.section .data.used,"awG",@progbits,used,comdat' '.Lkept: .byte 2' \
  >   '.section .text.unused,"axG",@progbits,unused,comdat' '.byte 3' \
  >   '.section .data.unused,"awG",@progbits,unused,comdat' '.byte 4'
  $ echo 'ENTRY(main)' > entry.script
  $ vk -r --gc-sections --print-gc-sections r.o entry.script -o partial.o
  vk: Removing unused section 'unused' in file 'r.o'
  vk: Removing unused section '.text.unused' in file 'r.o'
  vk: Removing unused section '.data.unused' in file 'r.o'
  $ elf-tables groups partial.o
  used .text.used .data.used

A long chain does not exhaust the stack:

  $ seq 20000 | awk '{ printf ".section .text.f%d,\"ax\"\nf%d: .long f%d\n", $1, $1, $1 + 1 }' > chain.s
  $ printf '.global f1\nf20001: rts\n' >> chain.s && qs chain.s -o chain.o
  $ (ulimit -s 512; link -e f1 chain.o) && elf-layout sections out
  .text 1000 13881

An output format without an ELF back end ignores the option:

  $ link -e main --oformat elf32-little b.o 2>&1 | head -1
  vk: Warning: gc-sections option ignored
