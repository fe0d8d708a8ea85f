How objects, archives and scripts among the inputs join the link.

  $ assemble main '.global _start' '_start: .long first'
  $ assemble first '.global first' 'first: .long second'
  $ assemble second '.global second' 'second: .long third'
  $ assemble third '.global third' 'third: nop'
  $ assemble spare '.global spare' 'spare: nop'
  $ kb rcs odd.a first.o third.o spare.o && kb rcs even.a second.o

The archives of a group are searched until nothing is missing, however deep the groups nest:

  $ vk main.o odd.a even.a -o out 2>&1 | grep -o 'undefined reference.*'
  undefined reference to `third'
  $ vk -t main.o $(yes -- '-(' | head -20) odd.a even.a -o out
  vk: mode elf32rx
  main.o
  (odd.a)first.o
  (even.a)second.o
  (odd.a)third.o

A whole archive gives all of its members, which must be objects:

  $ vk main.o --whole-archive odd.a even.a -o out && elf-layout symbols out spare
  spare 10000009
  $ echo text > notes && kb rcs mixed.a spare.o notes && vk --whole-archive mixed.a -o out
  mixed.a: member mixed.a(notes) in archive is not an object
  [1]

A script among the inputs is read in its place, and only once even inside a group:

  $ echo 'INPUT(first.o)' > inputs
  $ vk -t main.o -\( inputs even.a odd.a -\) -o out | xargs
  vk: mode elf32rx main.o first.o (even.a)second.o (odd.a)third.o
  $ echo 'SECTIONS { .extra : { BYTE(1) } }' > sections; vk -e spare spare.o sections -o out
  vk: warning: sections contains output sections; did you forget -T?
  $ echo 'INPUT(pong)' > ping; echo 'GROUP(./ping)' > pong; vk ping -o out
  vk: input script ./ping names itself
  [1]

STARTUP comes first, and a file pattern without wildcards loads its file:

  $ echo 'STARTUP(spare.o) SECTIONS { .text : { *(.text) third.o(.data) } }' > s.ld
  $ vk -t second.o -T s.ld -o out | xargs
  vk: mode elf32rx spare.o second.o third.o
  $ echo 'STARTUP(a.o) STARTUP(b.o)' > s.ld; vk -T s.ld
  vk: multiple STARTUP files
  [1]

Every missing file is reported:

  $ vk none.o -lnone -l:none.a -o out
  vk: cannot find none.o: No such file or directory
  vk: cannot find -lnone
  vk: cannot find none.a
  [1]

An input is never overwritten by the output, the map or the copy with a suffix, and nothing is
written then:

  $ cp third.o saved.o; vk -r second.o third.o -o ./third.o
  vk: input file third.o is also the output file
  [1]
  $ vk -r second.o third.o -Map ./third.o -o new
  vk: input file third.o is also the map file
  [1]
  $ cp third.o new.exe; vk second.o new.exe --force-exe-suffix -o new
  vk: input file new.exe is also the copy of the output file
  [1]
  $ cmp third.o saved.o && cmp new.exe saved.o && test ! -e new

Nor is a file that the search for an input may open, though which one it takes is not settled
before the output is open: a library that -l names, or the file of an INPUT that a directory of the
search holds:

  $ mkdir lib && cp even.a lib/libeven.a && cp third.o lib/deep.o
  $ vk -r second.o -Llib -leven -o lib/libeven.a
  vk: input file lib/libeven.a is also the output file
  [1]
  $ vk -r second.o -Llib -leven -Map ./lib/libeven.a -o new
  vk: input file lib/libeven.a is also the map file
  [1]
  $ echo 'INPUT(deep.o)' > deep.x
  $ vk -r -Llib -T deep.x -Map lib/deep.o -o new
  vk: input file lib/deep.o is also the map file
  [1]
  $ cmp lib/libeven.a even.a && cmp lib/deep.o third.o && test ! -e new

A script that is read as an input may name one more, when the output and the map are open, and
empty, already. What the file held is lost then, but the link stops rather than take the empty file
for the input:

  $ echo 'INPUT(deep.o)' > input.x
  $ vk -r -Llib input.x -o lib/deep.o
  vk: input file lib/deep.o is also the output file
  [1]
  $ test ! -e lib/deep.o && cp third.o lib/deep.o
  $ vk -r -Llib input.x -Map lib/deep.o -o new
  vk: input file lib/deep.o is also the map file
  [1]
  $ test ! -e new && test ! -s lib/deep.o

--just-symbols takes a file's addresses and none of its bytes:

  $ vk -e third -Ttext 0x500 third.o -o base && vk -e second second.o -R base -o out
  $ elf-layout bytes out .text
  00 05 00 00

A raw file has no architecture and no header flags to merge:

  $ printf abc > blob
  $ vk -e spare spare.o -b binary blob -o out && elf-layout bytes out .data
  61 62 63

Objects whose header flags disagree are refused, unless that is waived:

  $ assemble --m64bit-doubles wide nop
  $ vk -e spare spare.o wide.o -o out 2>&1 | tail -1
  vk: failed to merge target specific data of file wide.o
  $ vk -e spare spare.o wide.o --no-flag-mismatch-warnings -o out
  $ vk -e spare spare.o wide.o --no-warn-mismatch -o out

A warning section is printed and left out:

  $ assemble old '.section .gnu.warning' '.ascii "out of date"'
  $ vk -e spare spare.o old.o -o out && elf-layout sections out | head -1
  old.o: warning: out of date
  .text 10000000 1
