  $ show() { yx "$@" | sed 's/ $/ |/'; }
  $ names() { yx "$@" | awk '{ printf "%s%s", gap, $NF; gap = " " } END { print "" }'; }
  $ qs -o a.o <<'END'
  > 	.file "a.c"
  > 	.global __Z3runv, limit
  > 	.type __Z3runv, @function
  > 	.size __Z3runv, 12
  > 	.space 16
  > __Z3runv: .long missing, maybe
  > 	.weak maybe
  > 	.data
  > 	.space 2
  > 	.size Table, 4
  > Table:	.long 0
  > 	.comm buffer, 8
  > limit = 100
  > END

The three styles:

  $ show -S a.o
  00000002 00000004 d Table
  00000010 0000000c T __Z3runv
  00000008 00000008 C buffer
  00000064 A limit
           w maybe
           U missing
  $ show -PA -t d -C a.o
  a.o: Table d 00000002 00000004
  a.o: run() T 00000016 00000012
  a.o: buffer C 00000008 00000008
  a.o: limit A 00000100 |
  a.o: maybe w         |
  a.o: missing U         |
  $ show --format=SysV -t o -g a.o
  
  
  Symbols from a.o:
  
  Name                  Value   Class        Type         Size     Line  Section
  
  __Z3runv            |00000020|   T  |              FUNC|00000014|     |P
  buffer              |00000010|   C  |            OBJECT|00000010|     |*COM*
  limit               |00000144|   A  |            NOTYPE|        |     |*ABS*
  maybe               |        |   w  |            NOTYPE|        |     |*UND*
  missing             |        |   U  |            NOTYPE|        |     |*UND*

Orders and filters:

  $ for options in -r -n -nr -u --defined-only -a '--size-sort -r'; do names $options a.o; done
  missing maybe limit buffer __Z3runv Table
  maybe missing Table buffer __Z3runv limit
  limit __Z3runv buffer Table missing maybe
  maybe missing
  Table __Z3runv buffer limit
  B_1 D_1 P Table __Z3runv a.c buffer limit maybe missing
  __Z3runv buffer Table
  $ test "$(names -p a.o)" = "$(elf-tables symbols a.o | awk '$1 != "a.c" { print $1 }' | xargs)"

Outside ELF a symbol's size is the distance to the next one, wherever the section lies:

  $ record() { printf '%%%02X300%s\n' $((${#1} + 5)) "$1"; }
  $ for item in 1410004100A 36_start41000 32_b41006 32_c41007; do record 5.text$item; done > b.tek
  $ yx --size-sort b.tek | cut -d' ' -f1,3
  00000001 _b
  00000003 _c
  00000006 _start

Archives, and several files:

  $ printf '.global _start, _b, _c\n_start: .space 6\n_b: .space 1\n_c: .space 3\n' | qs -o b.o
  $ echo text > text; qs -o bare.o < /dev/null; strip bare.o; kb rcs lib.a b.o text bare.o
  $ yx -s lib.a b.o 2> messages
  
  lib.a:
  
  Archive index:
  _start in b.o
  _b in b.o
  _c in b.o
  
  b.o:
  00000006 T _b
  00000007 T _c
  00000000 T _start
  
  bare.o:
  
  b.o:
  00000006 T _b
  00000007 T _c
  00000000 T _start
  $ cat messages
  yx: text: File format not recognized
  yx: bare.o: no symbols
  $ for options in -A -PA -P '-fs -u'; do yx $options lib.a 2> /dev/null | grep -m1 .; done
  lib.a:b.o:00000006 T _b
  lib.a[b.o]: _b T 00000006 
  lib.a[b.o]:
  Undefined symbols from lib.a[b.o]:

The status counts the files that failed, as far as a status can:

  $ : > empty; yx missing empty text b.o > out
  yx: 'missing': No such file
  yx: text: File format not recognized
  [3]
  $ grep -c _start out
  1
  $ yx $(yes empty | head -256)
  [255]

A symbol whose name lies outside the string table is reported once, also when its line is looked up:

  $ cp b.o bad.o; elf-poke bad.o symbol _b name 0x1000
  $ yx -l bad.o 2>&1 >/dev/null
  OXL: bad.o: invalid string offset 4096 >= 14 for section `.strtab'

A member that is no object is only noted, but one cut off with its archive counts:

  $ head -c -20 lib.a > cut.a; yx cut.a > out
  yx: text: File format not recognized
  yx: bare.o: File truncated
  [1]
  $ grep -c ' T ' out
  3

Options that end the run:

  $ for options in -fx -tq -X64 --plugin=p -D '--size-sort -u'; do
  >   yx $options a.o 2> message; echo "$? $(head -1 message)"
  > done
  1 yx: x: invalid output format
  1 yx: q: invalid radix
  1 yx: Only -X 32_64 is supported
  1 yx: sorry - this program has been built without plugin support
  1 yx: a.o: No symbols
  0 yx: Using the --size-sort and --undefined-only options together
  $ yx -h | sed -n '1p; $p'
  Usage: yx [option(s)] [file(s)]
  Report bugs to *. (glob)
  $ yx -V | head -1
  ZEP yx (ZEP Marlkit) 2.20.51.20100213
