The image formats, judged by srec_cat.

Two inputs make one section, and a second section follows after a gap:

  $ python3 -c 'import random, sys; random.seed(1); sys.stdout.buffer.write(random.randbytes(70001))' > noise
  $ printf '.global _start\n_start: .incbin "noise"\n' | qs -o a.o
  $ printf '.ascii "second"\n.data\n.ascii "data"\n' | qs -o b.o
  $ link() {
  >   echo "ENTRY(_start) SECTIONS { .text $1 : { *(P) } .data $1 + 0x12000 : { *(D_1) } }" > s.ld
  >   vk -T s.ld a.o b.o --oformat $2 -o $2
  > }
  $ link 0 binary; { cat noise; printf second; head -c $((0x12000 - 70007)) /dev/zero; printf data; } | cmp - binary

Each text format holds the same bytes, at addresses of every width and up to the top of memory:

  $ for base in 0 0xff7 0xffff9 0xfffff3 0xfffedffc; do
  >   for format in srec:-motorola ihex:-intel; do
  >     link $base ${format%:*}
  >     srec_cat ${format%:*} ${format#*:} -offset -$base -o - -binary | cmp - binary
  >   done
  > done
  $ srec_info srec | grep Start; srec_info ihex -intel | grep Start
  Execution Start Address: FFFEDFFC
  Execution Start Address: FFFEDFFC

What srec_cat writes is read, and so is what we wrote:

  $ same() { echo 'SECTIONS { .all 0 : { *(*) } }' > all.ld; vk -T all.ld -b $1 $2 --accept-unknown-input-arch --oformat binary -o back && cmp back $3; }
  $ for format in srec:-motorola ihex:-intel; do
  >   srec_cat noise -binary -offset 0xfff00 -o theirs ${format#*:} -execution-start-address 1
  >   same ${format%:*} theirs noise
  > done
  $ echo 'SECTIONS { .text 0xfffeee89 : { *(P) } /DISCARD/ : { *(*) } }' > top.ld
  $ vk -T top.ld a.o b.o --oformat tekhex -o tekhex; printf second | cat noise - > text; same tekhex tekhex text

The dialects of Tektronix hex meet in their data records:

  $ link 0x100 tekhex; grep -E '^%..[68]' tekhex > data
  $ srec_cat data -tektronix-extended -offset -0x100 -crop 0 0x12004 -o - -binary 2> /dev/null | cmp - binary
