`relax` assembles its input, links it with --relax, and shows the bytes of the code up to the RTE.

  $ relax() {
  >   { cat; echo rte; } > a.s
  >   qs --relax --msmall-data-limit a.s -o a.o &&
  >     vk --relax -Ttext 0x1000 -e 0 --defsym __gp=0x400 "$@" a.o -o a.elf &&
  >     vellox -dz -j .text a.elf | grep '^ *[0-9a-f]*:' | cut -f2 | xargs | sed 's/ 7f 95.*//'
  > }
  $ with() { for value in "${@:2}"; do echo "$1" | relax --defsym s=$value; done; }

An immediate takes the shortest form that holds it:

  $ with 'mov.l #s, r3' 15 16 255 256 0x8000 0x800000
  66 f3
  75 43 10
  75 43 ff
  fb 3a 00 01
  fb 3e 00 80 00
  fb 32 00 00 80 00
  $ with 'cmp #s, r3 ! and #s, r3' 1 200
  61 13 64 13
  75 53 c8 76 23 c8 00
  $ with 'add #s-16, r3' 0 1 31 32
  71 33 f0
  60 f3
  62 f3
  71 33 10
  $ with 'mul #s, r3 ! or #s, r3 ! xor #s, r3 ! add #s, r1, r2' 5 0x8000
  63 53 65 53 fd 74 d3 05 71 12 05
  77 13 00 80 00 77 33 00 80 00 fd 7c d3 00 80 00 73 12 00 80 00

So does a displacement. The five-bit forms need low registers:

  $ with 'mov.l %gp(s)[r1], r2 ! mov.w r9, %gp(s)[r1]' 0x400 0x428 0x480 0x800
  ec 12 d3 19
  aa 92 d7 19 14
  ed 12 20 d7 19 40
  ee 12 00 01 db 19 00 02
  $ with 'xor %gp(s)[r1].w, r2' 0x400 0x402
  06 60 0d 12
  06 61 0d 12 01
  $ with 'movu.b %gp(s)[r1], r2 ! movu.w %gp(s)[r1], r2 ! mov.b r2, %gp(s)[r1]' 0x41e 0x420
  b7 92 bb 9a 87 92
  59 12 20 bc 12 c7 12 20
  $ with 'add %gp(s)[r1].w, r2 ! mov.l %gp(s)[r1], %gp(s+1024)[r2] ! mov.l %gp(s+1024)[r1], %gp(s)[r2]' 0x400 0x404
  06 48 12 e8 12 00 01 e2 12 00 01
  06 49 12 02 e9 12 01 01 01 e6 12 01 01 01
  $ with 'mov.l %gp(s)[r1], %gp(s)[r2]' 0x400 0x404
  e0 12
  e5 12 01 01

A store of a small immediate near its base register takes three bytes. A displacement that has
vanished is not mistaken for the immediate, and leaves nothing on the stack:

  $ with 'mov.l #s-0x400+5, %gp(s)[r2]' 0x400 0x410
  3e 20 05
  3e 24 15
  $ printf '.rept 20\nmov.l #200, %%gp(s)[r2]\n.endr\n' | relax --defsym s=0x400 | sed 's/3e 20 c8 *//g'
  

Branches, the last a long conditional one:

  $ with 'bra s' 0x1005 0x1040 0x2000 0x20000
  0d
  2e 40
  38 00 10
  04 00 f0 01
  $ echo '.global L ! bra L ! nop ! nop ! L: bsr L' | relax
  0b 03 03 39 00 00
  $ { echo 'bgt L'; for i in $(seq 25); do echo 'mov.l #s, r1'; done; echo 'L:'; } | relax --defsym s=1 | cut -c 1-11
  2a 34 66 11

`marked FLAGS OFFSET TYPE BYTES VALUE...` marks one instruction by hand. Its field refers to `s`.

  $ marked() {
  >   with ".reloc 0, R_RX_OV_RELAX, $1 ! .reloc $2, R_RX_$3, s ! .byte $4" "${@:5}"
  > }

A condition that skips a long branch takes the branch in, or at least shortens it. The inner branch
starts two bytes later, and so reaches less far back:

  $ marked 0x201 2 DIR24S_PCREL '0x16, 4, 0, 0, 0' 0x2000 0x1040 0x1008
  3b 00 10
  21 40
  18
  $ marked 0x201 2 DIR24S_PCREL '0x1e, 4, 0, 0, 0' 0x2000 0x1040 0x1008
  3a 00 10
  20 40
  10
  $ marked 0x201 3 DIR24S_PCREL '0x2b, 6, 4, 0, 0, 0' 0x1000-0x7ffe 0x1000-0x7fff
  2b 05 38 00 80
  2b 06 04 ff 7f ff

Every two-byte immediate can shrink to one byte. A form is passed over when its field would take
the value from the wrong place: the five-bit ones pop the stack, the four-bit ones do not:

  $ for type in DIR16 OV_16_OP; do marked 0x11 2 $type '0x72, 0x12, 0, 0' 5; done
  71 12 05
  71 12 05
  $ marked 0x81 2 DIR16U '0xce, 0x12, 0, 0' 5
  cd 12 05
  $ marked '0x21 ! .reloc 2, R_RX_SYM, s' 2 ABS32 '0xfb, 0x32, 0, 0, 0, 0' 5 200
  fb 36 05
  75 43 c8

A marker is ignored when its instruction is cut off or its alignment is absurd:

  $ printf '.reloc 0, R_RX_OV_RELAX, 0x21\n.reloc 2, R_RX_DIR8S, s\n.byte 0xfb, 0x1a, 0\n' > a.s
  $ qs a.s -o a.o && vk --relax -e 0 --defsym s=20 a.o -o a.elf && vellox -s -j .text a.elf | grep -o 'fb1a[0-9a-f]*'
  fb1a14
  $ echo '.reloc 0, R_RX_OV_RELAX, 0x10000040 ! nop ! .reloc 1, R_RX_OV_RELAX, 0x20000040 ! mov.l #s, r1' | relax --defsym s=1
  03 66 11

A symbol that gets its value only after relaxation shortens nothing:

  $ echo 'mov.l #.sizeof..text, r1 ! mov.l #s, r2' | relax --defsym s=1 | cut -d' ' -f1,2,7-
  fb 12 66 12

Bytes freed in front of an aligned point become NOPs, until whole units of padding can go. Labels
follow, also at the end of the section, and so do the sizes of functions:

  $ echo 'f: mov.l #s, r1 ! .size f, .-f ! rts ! .balign 4 ! g: mov.l #s, r2 ! .balign 2 ! .balign 8 ! h:' | relax --defsym s=1
  66 11 02 03 66 12 03 03
  $ yx -S a.elf | grep ' [fgh]$'
  00001000 00000002 t f
  00001004 t g
  00001008 t h
  $ printf 'mov.l #s, r1\nend:\n' > a.s && qs --relax a.s -o a.o
  $ vk --relax -Ttext 0x1000 -e 0 --defsym s=1 a.o -o a.elf && yx a.elf | grep ' end$'
  00001002 t end

An alignment holds when a plain relocation comes before it:

  $ echo '.long s ! mov.l #s, r1 ! .balign 4 ! mov.l #s, r2' | relax --defsym s=3
  03 00 00 00 66 31 03 03 66 32

A function that ends the section shrinks with it, and moves once though --wrap gives it two names:

  $ echo '.global ___wrap_f ! mov.l #s, r1 ! ___wrap_f: bsr _f ! .size ___wrap_f, .-___wrap_f' > a.s
  $ qs --relax a.s -o a.o && vk --relax --no-keep-memory --wrap f -Ttext 0x1000 -e 0 --defsym s=1 a.o -o a.elf
  $ yx -S a.elf | grep wrap
  00001002 00000003 T ___wrap_f

Code stays long where shortening it would put an aligned target out of a branch's reach:

  $ echo 'mov.l #s, r1 ! .fill 3, 1, 3 ! bgt L ! .fill 125, 1, 3 ! .balign 8 ! L:' | relax --defsym s=1 | cut -c 1-32
  fb 12 01 00 00 00 03 03 03 2a 7f

A value that outgrows its shortened form as the code shrinks fails the link:

  $ echo 'SECTIONS { .text 0x1000 : { *(P) } room = 0x9006 - .; }' > a.ld
  $ echo 'mov.l #room, r1' | relax -T a.ld 2>&1 | grep -o 'truncated.*'
  truncated to fit: R_RX_DIR16S against* (glob)
