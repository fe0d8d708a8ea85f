Where inputs and scripts are looked for.

  $ printf '.global _start\n_start: .long _f\n' | qs -o a.o
  $ printf '.global _f\n_f: nop\n' | qs -o f.o
  $ mkdir one two; kb rc two/libf.a f.o; kb rc one/libfrx.a f.o

Directories are tried in order, first for the plain name and then with each architecture:

  $ vk -t a.o -Lone -L=two -lf
  vk: mode elf32rx
  a.o
  (two/libf.a)f.o
  $ vk -t a.o -Lone -A RX -lf | tail -1
  (one/libfrx.a)f.o
  $ vk -t a.o -Y P,none::two -l:libf.a | tail -1
  (two/libf.a)f.o
  $ echo > empty.ld; vk --verbose -T empty.ld a.o -Lone -Ltwo -lf | grep attempt
  attempt to open a.o succeeded
  attempt to open one/libf.so failed
  attempt to open one/libf.a failed
  attempt to open two/libf.so failed
  attempt to open two/libf.a succeeded

Every missing input is reported:

  $ vk a.o none.o -lnone
  vk: cannot find none.o: No such file or directory
  vk: cannot find -lnone
  [1]
  $ vk -b nonsense a.o
  vk: invalid OXL target `nonsense'
  [1]

Scripts are sought along the path too. -nostdlib ignores the directories that they add:

  $ echo 'SEARCH_DIR(two) INPUT(libf.a)' > one/add.ld
  $ vk a.o -Lone -T add.ld && vk -nostdlib a.o -Lone -T add.ld
  vk: cannot find libf.a
  [1]

The last place is the installation that the program was started from:

  $ mkdir -p kit/bin kit/rx-quillworks-elf/lib/vkscripts; cp "$(command -v vk)" kit/bin
  $ echo '_f = 1;' > kit/rx-quillworks-elf/lib/board.ld; kit/bin/vk a.o -T board.ld

A library may be a script. One for another output format is passed over:

  $ echo 'OUTPUT_FORMAT("elf32-rx-be", "elf32-rx-be", "elf32-rx-le") INPUT(f.o)' > one/libf.a
  $ vk -t a.o -Lone -Ltwo -lf 2>&1 | tail -2
  vk: skipping incompatible one/libf.a when searching for f
  (two/libf.a)f.o
  $ vk -t -EL a.o -Lone -Ltwo -lf | tail -1
  f.o

So is one for another architecture:

  $ echo 'int f;' | clang --target=i386-linux -c -xc - -o x86.o; rm one/libf.a; kb rc one/libf.a x86.o
  $ vk a.o -Lone -Ltwo -lf; vk a.o -Lone -Ltwo -lf --no-warn-search-mismatch
  vk: skipping incompatible one/libf.a when searching for f

An input that is neither an object nor a script:

  $ printf '\001\002' > junk; vk a.o junk
  junk: file not recognized: File format not recognized
  [1]
  $ echo 'plain words' > text; vk a.o text
  vk:text: file format not recognized; treating as linker script
  vk:text:1: syntax error
  [1]
