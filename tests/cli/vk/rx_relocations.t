`apply TYPE VALUE` links one relocation at address 0x1000, against a symbol with that value, into
the bytes aa bb cc dd. A type that takes its value from the stack has it pushed first.

  $ link() { vk -Ttext 0x1000 -e 0 --oformat binary "$@" a.o -o a.bin 2> errors; }
  $ apply() {
  >   printf '.reloc 0, R_RX_%s, s+%s\n' $(case $1 in *ABS*) echo SYM $2 $1 0;; *) echo $1 $2;; esac) > a.s
  >   echo '.byte 0xaa, 0xbb, 0xcc, 0xdd' >> a.s
  >   qs a.s -o a.o && link --defsym s=0 --defsym __gp=0x100 && od -An -tx1 -N4 a.bin | tr -d ' ' || echo fails
  > }
  $ edges() {
  >   while read type least most; do
  >     echo $type $(for value in $((least - ${step:-1})) $least $most $((most + ${step:-1})); do apply $type $value; done)
  >   done
  > }

Each type at the edges of its range. Branches count from the opcode, at 0xfff or in the field:

  $ edges <<EOF
  > DIR24S -0x800000 0x7fffff
  > DIR16 -0x8000 0xffff
  > DIR16U 0 0xffff
  > DIR16S -0x8000 0xffff
  > DIR8U 0 0xff
  > DIR8S -0x80 0xff
  > DIR24S_PCREL $((0xfff - 0x800000)) $((0xfff + 0x7fffff))
  > DIR16S_PCREL $((0xfff - 0x8000)) $((0xfff + 0x7fff))
  > DIR8S_PCREL $((0xfff - 0x80)) $((0xfff + 0x7f))
  > DIR3U_PCREL 0x1003 0x100a
  > DIR16_REV -0x8000 0xffff
  > OV_3_PCREL 0x1003 0x100a
  > OV_16_OP -0x8000 0x7fff
  > OV_24_OP -0x800000 0x7fffff
  > OV_24_UNS 0 0xffffff
  > OV_8_NEG -0x7f 0x80
  > OV_16_NEG -0x7fff 0x8000
  > OV_24_NEG -0x7fffff 0x800000
  > OV_GPRELB 0x100 0x100ff
  > ABS24S -0x800000 0x7fffff
  > ABS16 -0x8000 0xffff
  > ABS16U 0 0xffff
  > ABS16S -0x8000 0x7fff
  > ABS8 -0x80 0xff
  > ABS8U 0 0xff
  > ABS8S -0x80 0x7f
  > ABS16_REV -0x8000 0xffff
  > OV_ABS5p8B 0 31
  > OV_ABS5p5B 0 31
  > OV_UIMM4p8 0 15
  > OV_UNEG4p8 -15 0
  > EOF
  DIR24S fails 000080dd ffff7fdd fails
  DIR16 fails 0080ccdd ffffccdd fails
  DIR16U fails 0000ccdd ffffccdd fails
  DIR16S fails 0080ccdd ffffccdd fails
  DIR8U fails 00bbccdd ffbbccdd fails
  DIR8S fails 80bbccdd ffbbccdd fails
  DIR24S_PCREL fails 000080dd ffff7fdd fails
  DIR16S_PCREL fails 0080ccdd ff7fccdd fails
  DIR8S_PCREL fails 80bbccdd 7fbbccdd fails
  DIR3U_PCREL fails abbbccdd aabbccdd fails
  DIR16_REV fails 8000ccdd ffffccdd fails
  OV_3_PCREL fails abbbccdd aabbccdd fails
  OV_16_OP fails 0080ccdd ff7fccdd fails
  OV_24_OP fails 000080dd ffff7fdd fails
  OV_24_UNS fails 000000dd ffffffdd fails
  OV_8_NEG fails 7fbbccdd 80bbccdd fails
  OV_16_NEG fails ff7fccdd 0080ccdd fails
  OV_24_NEG fails ffff7fdd 000080dd fails
  OV_GPRELB fails 0000ccdd ffffccdd fails
  ABS24S fails 000080dd ffff7fdd fails
  ABS16 fails 0080ccdd ffffccdd fails
  ABS16U fails 0000ccdd ffffccdd fails
  ABS16S fails 0080ccdd ff7fccdd fails
  ABS8 fails 80bbccdd ffbbccdd fails
  ABS8U fails 00bbccdd ffbbccdd fails
  ABS8S fails 80bbccdd 7fbbccdd fails
  ABS16_REV fails 8000ccdd ffffccdd fails
  OV_ABS5p8B fails 20bbccdd afbbccdd fails
  OV_ABS5p5B fails a833ccdd afbbccdd fails
  OV_UIMM4p8 fails 0abbccdd fabbccdd fails
  OV_UNEG4p8 fails fabbccdd 0abbccdd fails

Scaled fields:

  $ step=2 edges <<EOF
  > OV_GPRELW 0x100 0x200fe
  > ABS16UW 0 0x1fffe
  > ABS8UW 0 0x1fe
  > OV_ABS5p8W 0 62
  > OV_ABS5p5W 0 62
  > EOF
  OV_GPRELW fails 0000ccdd ffffccdd fails
  ABS16UW fails 0000ccdd ffffccdd fails
  ABS8UW fails 00bbccdd ffbbccdd fails
  OV_ABS5p8W fails 20bbccdd afbbccdd fails
  OV_ABS5p5W fails a833ccdd afbbccdd fails
  $ step=4 edges <<EOF
  > OV_GPRELL 0x100 0x400fc
  > ABS16UL 0 0x3fffc
  > ABS8UL 0 0x3fc
  > OV_ABS5p8L 0 124
  > OV_ABS5p5L 0 124
  > EOF
  OV_GPRELL fails 0000ccdd ffffccdd fails
  ABS16UL fails 0000ccdd ffffccdd fails
  ABS8UL fails 00bbccdd ffbbccdd fails
  OV_ABS5p8L fails 20bbccdd afbbccdd fails
  OV_ABS5p5L fails a833ccdd afbbccdd fails

A five-bit displacement bounds its offset, not the offset shifted: the last word is at 62 and the
last long word at 124, and all past them overflows, aligned or not. Below that, an offset between
elements is only a warning (w):

  $ top() {
  >   echo $1 $(for value in $(seq $2 $3); do apply $1 $value; grep -q unaligned errors && echo w; done)
  > }
  $ top OV_ABS5p8W 60 64; top OV_ABS5p5W 60 64
  OV_ABS5p8W aebbccdd aebbccdd w afbbccdd fails fails
  OV_ABS5p5W afb3ccdd afb3ccdd w afbbccdd fails fails
  $ top OV_ABS5p8L 120 128; top OV_ABS5p5L 120 128
  OV_ABS5p8L aebbccdd aebbccdd w aebbccdd w aebbccdd w afbbccdd fails fails fails fails
  OV_ABS5p5L afb3ccdd afb3ccdd w afb3ccdd w afb3ccdd w afbbccdd fails fails fails fails

Whole words are not checked:

  $ for type in DIR32 DIR32_REV OV_32_OP OV_32_NEG OV_DIFF ABS32 ABS32_REV; do apply $type 0x01020304; done
  04030201
  01020304
  04030201
  fcfcfdfe
  a6b8cadc
  04030201
  01020304

What is said. Misalignment is only a warning, but it does not hide an overflow:

  $ try() { apply "$@"; cat errors; }
  $ try OV_GPRELW 0x1101
  0008ccdd
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_GPRELW detected against: s.
  vk: a.o(P): warning: unaligned access to symbol 's' in the small data area
  $ apply ABS8UL 6; grep -c unaligned errors; apply ABS8UL 0x401
  01bbccdd
  1
  fails
  $ try OV_ABS5p5W 63
  fails
  a.o:(P+0x0): relocation truncated to fit: R_RX_OV_ABS5p5W against symbol `s' defined in *ABS* section in a.bin
  $ try DIR24S_PCREL 0x900000
  fails
  vk: a.o(P): error: call to undefined function 's'
  $ try DIR8 0
  fails
  vk: a.o(P): internal error: unsupported relocation error

Each type of the older numbering but the relaxation marker is deprecated, and the warning names it:

  $ for type in OV_3_PCREL OV_16_OP OV_24_OP OV_32_OP OV_24_UNS OV_8_NEG OV_16_NEG OV_24_NEG \
  >     OV_32_NEG OV_DIFF OV_GPRELB OV_GPRELW OV_GPRELL OV_RELAX; do
  >   : > errors; apply $type 0x1004 > /dev/null; grep deprecated errors || echo "$type: none"
  > done
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_3_PCREL detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_16_OP detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_24_OP detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_32_OP detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_24_UNS detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_8_NEG detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_16_NEG detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_24_NEG detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_32_NEG detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_DIFF detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_GPRELB detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_GPRELW detected against: s.
  vk: a.o:P: Warning: deprecated Orvelco reloc RX_OV_GPRELL detected against: s.
  OV_RELAX: none

A branch may wrap round the end of memory. A field may not cross the end of its section:

  $ echo 'bra.a s' > a.s && qs a.s -o a.o && link --defsym s=0xfffffff0 && od -An -tx1 -N4 a.bin
   04 f0 ef ff
  $ printf '.reloc 1, R_RX_DIR32, s\n.long 0\n' > a.s && qs a.s -o a.o && link --defsym s=0 || cat errors
  vk: a.o(P): internal error: out of range error

Programs on the stack. The top entry is the dividend, and what is shifted:

  $ run() {
  >   for step in "$@"; do
  >     case $step in [A-Z]*) echo ".reloc 0, R_RX_$step, s";; *) echo ".reloc 0, R_RX_SYM, s+$step";; esac
  >   done > a.s
  >   echo '.long 0' >> a.s
  >   qs a.s -o a.o && link --defsym s=0 --defsym _start=7 --defsym __datastart=9 && od -An -td4 -N4 a.bin | tr -d ' ' || cat errors
  > }
  $ for op in add sub mul div mod shla shra and or xor; do run 3 -20 OP$op ABS32; done | xargs
  -17 23 -60 -6 -2 -160 -3 0 -17 -17
  $ for op in '5 OPneg' '5 OPnot' OPsctsize OPscttop OPromtop OPramtop; do run $op ABS32; done | xargs
  -5 -6 4 4096 7 9
  $ run ABS32; run 0 1 OPdiv ABS32; run $(seq 17)
  vk: a.o(P): internal error: dangerous relocation
  vk: a.o(P): internal error: dangerous relocation
  vk: a.o(P): internal error: dangerous relocation

An undefined weak symbol counts as 0 in a program:

  $ echo '.weak w ! .long s - w' > a.s && qs a.s -o a.o && link --defsym s=5 && od -An -tx1 -N4 a.bin && cat errors
   05 00 00 00
  vk: Warning: RX_SYM reloc with an unknown symbol

A symbol that has been discarded clears its field and nothing else, and counts as 0 in a program:

  $ cat > a.s <<EOF
  > .section .debug_x
  > .reloc 0, R_RX_DIR24S, gone
  > .byte 1, 2, 3, 4
  > .long kept + 5 - gone
  > .text
  > .global kept ! kept: rts
  > .section .gone,"ax"
  > .global gone ! gone: rts
  > EOF
  $ echo 'SECTIONS { .text 0x100 : { *(P) } /DISCARD/ : { *(.gone) } }' > a.ld
  $ qs a.s -o a.o && vk -T a.ld a.o -o a.elf && vellox -s -j .debug_x a.elf | tail -n 1 | cut -c 7-23
  00000004 05010000

A big-endian link. A field in data order is high byte first in data but low byte first in code
(which the file then keeps in reversed words); the reversed word runs against the file, and the old
difference follows the file even in code:

  $ field() {
  >   case $1 in ABS*) echo '.reloc ., R_RX_SYM, s';; esac
  >   echo ".reloc ., R_RX_$1, s ! .byte 0xaa, 0xbb, 0xcc, 0xdd"
  > }
  $ for type in DIR32 DIR32_REV DIR24S DIR16S DIR16 DIR16_REV OV_DIFF ABS32 ABS32_REV ABS24S ABS16S; do
  >   { echo .text; field $type; echo '.section .data,"aw"'; field $type; } > a.s
  >   qs -EB a.s -o a.o && vk -EB -e 0 --defsym s=0x1234 a.o -o a.elf 2> errors &&
  >   echo $type $(for name in .text .data; do vellox -s -j $name a.elf | tail -n 1 | cut -d' ' -f3; done)
  > done
  DIR32 34120000 00001234
  DIR32_REV 34120000 34120000
  DIR24S 341200dd 001234dd
  DIR16S 3412ccdd 1234ccdd
  DIR16 3412ccdd 3412ccdd
  DIR16_REV 1234ccdd 1234ccdd
  OV_DIFF aabbbaa9 aabbbaa9
  ABS32 34120000 34120000
  ABS32_REV 00001234 00001234
  ABS24S 341200dd 001234dd
  ABS16S 3412ccdd 1234ccdd

Outside a program, an undefined weak symbol is 0 whatever the addend, and a branch to it is not
measured from the branch:

  $ printf '.weak w\nnop\nbra.a w+4\n.long w+4\n' > a.s && qs a.s -o a.o && link && od -An -tx1 -N9 a.bin
   03 04 00 00 00 00 00 00 00
