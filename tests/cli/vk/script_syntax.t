How scripts are split into words and parsed.

  $ echo | qs -o e.o
  $ echo 'SECTIONS { /DISCARD/ : { *(*) } }' > drop.ld
  $ link() { cat > s.ld; vk -T s.ld -T drop.ld e.o "$@"; }
  $ value() { for e; do echo "v = $e;" | link && echo "$e: $(yx a.out | cut -d' ' -f1)"; done; }

Numbers. In an expression a run of hexadecimal digits that ends in a base letter is one too:

  $ value 010 '$10' 0x10K 2M 10H 17o 101b 12d add
  010: 00000008
  $10: 00000010
  0x10K: 00004000
  2M: 00200000
  10H: 00000010
  17o: 0000000f
  101b: 00000005
  12d: 0000000c
  add: 00000000

Precedence and grouping:

  $ value '1 + 2 * 3' '9 - 3 - 2' '1 << 2 + 1' '6 & 2 == 2' '1 | 6 ^ 3 & 2' '1 || 0 && 0' \
  >   '0 ? 1 : 0 ? 2 : 3' '1 ? 0 ? 4 : 5 : 6' '- 2 * - + 3' '! 0 + ~ -2' '2 < 1 == 0' \
  >   'MAX(1, MIN(7, 5)) % 3' 'ALIGN(13, 8)'
  1 + 2 * 3: 00000007
  9 - 3 - 2: 00000004
  1 << 2 + 1: 00000008
  6 & 2 == 2: 00000000
  1 | 6 ^ 3 & 2: 00000005
  1 || 0 && 0: 00000001
  0 ? 1 : 0 ? 2 : 3: 00000003
  1 ? 0 ? 4 : 5 : 6: 00000005
  - 2 * - + 3: 00000006
  ! 0 + ~ -2: 00000002
  2 < 1 == 0: 00000001
  MAX(1, MIN(7, 5)) % 3: 00000002
  ALIGN(13, 8): 00000010

The longest word wins, so operators need blanks around them:

  $ value 'y+1'
  s.ld:1: undefined symbol `y+1' referenced in expression
  [1]

A comma ends an assignment too, and quotes make any text a name:

  $ link <<'END' && yx a.out
  > a = 3, a <<= 2; /* one
  > two */ a |= 1; "b c" = a;
  > END
  0000000d A a
  0000000d A b c

The word behind an expression is read as part of one, where "len" is no keyword:

  $ echo 'MEMORY { rom : org = 1M len = 1 }' | link
  vk:s.ld:1: syntax error
  [1]

A script that uses every form of section header, trailer and pattern:

  $ link -M <<'END' | sed -n '/^r[ao]m/p; /^\.a/,/LONG/p' | grep . | tr -s ' '
  > MEMORY { ram (rx !w) : o = 0x100, l = 4K, rom : org = 1M, len = 1K }
  > PHDRS { one PT_LOAD AT(0x80) FLAGS(5); two 1; }
  > SECTIONS {
  >   .a (1 + 1) * 0x100 (NOLOAD) : AT(0x300) ALIGN(4) SUBALIGN(2) { BYTE(1) } > ram :one =0x90,
  >   .b BIND(0x400) BLOCK(8) () : {
  >     KEEP(SORT(x*.o)(EXCLUDE_FILE(p.o q.o) .x , SORT_BY_ALIGNMENT(SORT(.y)) ?))
  >     [ .z SORT(EXCLUDE_FILE(r.o) .w) ] ; FILL(0x0102) SHORT(2)
  >   } > ram AT> rom :two
  >   GROUP 0x500 : { .c (INFO) : ONLY_IF_RO { LONG(3) } > ram }
  > }
  > END
  ram 0x0000000000000100 0x0000000000001000 xr !w
  rom 0x0000000000100000 0x0000000000000400
  .a 0x0000000000000200 0x1 load address 0x0000000000000300
   0x0000000000000200 0x1 BYTE 0x1
  .b 0x0000000000000400 0x2 load address 0x0000000000100000
   SORT(x*.o)(EXCLUDE_FILE(q.o p.o) .x SORT(.y) ?)
   *(.z SORT(EXCLUDE_FILE(r.o) .w))
   FILL mask 0x0102
   0x0000000000000400 0x2 SHORT 0x2
   0x0000000000000500 . = 0x500
  .c 0x0000000000000402 0x4* (glob)
   0x0000000000000402 0x4 LONG 0x3

INCLUDE works at every level, and messages name the file and the line:

  $ echo 'ram : ORIGIN = 0x40, LENGTH = 16' > memory.ld
  $ echo '.a : { INCLUDE body.ld } > ram' > section.ld
  $ echo 'inner = ABSOLUTE(.); BYTE(1)' > body.ld
  $ echo 'MEMORY { INCLUDE memory.ld } SECTIONS { INCLUDE section.ld }' > top.ld
  $ echo 'INCLUDE top.ld' | link && yx a.out
  00000040 A inner
  $ printf '\n\nBYTE()\n' > body.ld; echo 'INCLUDE top.ld' | link
  vk:body.ld:3: syntax error
  [1]
  $ printf '\n\n\n' > blank.ld
  $ printf 'INCLUDE blank.ld\n)' | link
  vk:s.ld:2: syntax error
  [1]

Ten sources may be open, the script itself among them:

  $ for i in 1 2 3 4 5 6 7 8 9; do echo "INCLUDE i$((i + 1))" > i$i; done; : > i10
  $ vk e.o -T i1 && echo 'INCLUDE i1' | link
  :includes nested too deeply
  [1]

Mistakes:

  $ while read -r text; do printf "$text" | link && echo accepted; done <<'END'
  > a = 1; /* open
  > a = 1;\001 b = 2 @;
  > SECTIONS { .a : { x=1; } }\n}
  > SECTIONS { .a : { } ENTRY(a) }
  > PHDRS { a PT_FOO; b PT_LOAD FLAGS FILEHDR(1); } SECTIONS { .a : { } :b }
  > OUTPUT_ARCH(vax)
  > OUTPUT_FORMAT(a , b)
  > HLL() SYSLIB(a b) FLOAT MAP(F) ;
  > END
  vk: EOF in comment
  vk:s.ld:1: ignoring invalid character `\001' in expression
  vk:s.ld:1: ignoring invalid character `@' in expression
  accepted
  vk:s.ld:2: syntax error
  vk:s.ld:1: syntax error
  vk:s.ld:1: unknown phdr type `PT_FOO' (try integer literal)
  vk:s.ld:1: PHDRS syntax error at `FLAGS'
  vk:s.ld:1: PHDRS syntax error at `FILEHDR'
  vk: cannot represent machine `vax'
  vk:s.ld:1: syntax error
  s.ld:1 HLL ignored
  s.ld:1 SYSLIB ignored
  s.ld:1 SYSLIB ignored
  accepted

Deep nesting is refused, not a crash:

  $ repeat() { yes -- "$2" | head -$1 | tr -d '\n'; }
  $ echo "v = $(repeat 9000 '(') 1 $(repeat 9000 ')');" | link
  $ for opening in '(' '- ' 'ABSOLUTE(' '1 + (' '1 ? 1 : '; do echo "v = $(repeat 50000 "$opening")" | link; done
  vk:s.ld:1: memory exhausted
  vk:s.ld:1: memory exhausted
  vk:s.ld:1: memory exhausted
  vk:s.ld:1: memory exhausted
  vk:s.ld:1: memory exhausted
  [1]
  $ echo "SECTIONS { $(repeat 50000 'GROUP : { ')" | link; echo "INPUT( $(repeat 50000 'AS_NEEDED(')" | link
  vk:s.ld:1: memory exhausted
  vk:s.ld:1: memory exhausted
  [1]
