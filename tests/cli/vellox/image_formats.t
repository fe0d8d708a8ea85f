Reading the image formats.

  $ sections() { vellox -h "$@" | awk '/^ +[0-9]/ { print $2, $3, $4 }'; }
  $ try() { for text; do printf "$text" > bad; vellox -f bad 2>&1 | grep -o 'bad:[0-9].*' | head -1; done; }

Adjoining S-records make one section. A count record parts them; an unknown type does not. Nothing
behind the termination record is read:

  $ printf '%s\n' S1050000AABB95 S4030000FC S1040002CC2D S5030002FA S1040003DD1B S1040100EE0C \
  >   S9030102F9 junk > a.srec
  $ sections a.srec; vellox -s -j .sec1 a.srec | tail -1 | cut -c1-12; vellox -f a.srec | grep start
  .sec1 00000003 00000000
  .sec2 00000001 00000003
  .sec3 00000001 00000100
   0000 aabbcc
  start address 0x00000102

A line may define several symbols:

  $ printf '$$ name\r\n  one $1F\ttwo 20\r\n$$ \r\nS9030000FC\r\n' > b.srec; yx b.srec
  0000001f A one
  00000020 A two

  $ try 'S1040000AA50\n' 'S1040000AA51\n\t' 'S1040000AA51\nS1G4' 'S3030000FC\n' 'S1040000AA51\n  x $1z\n'
  bad:1: Bad checksum in S-record file
  bad:2: Unexpected character `\011' in S-record file
  bad:2: Unexpected character `G' in S-record file
  bad:1: Record too short in S-record file
  bad:2: Unexpected character `z' in S-record file

In Intel hex both bases count, and the end record may carry the start address:

  $ printf '%s\n' :020000040001F9 :020000021000EC :01001000AA45 :01001100BB33 :00123401B9 > a.hex
  $ sections a.hex; vellox -f a.hex | grep start
  .sec1 00000002 00020010
  start address 0x00001234

  $ try ':01000000AA54\n' ':01000000AG55\n' ':0100000200FD\n' ':0100000300FC\n' ':0100000400FB\n' \
  >   ':0100000500FA\n' ':01000000AA55\n:00000006FA\n'
  bad:1: bad checksum in Intel Hex file (expected 85, found 84)
  bad:1: unexpected character `G' in Intel Hex file
  bad:1: bad extended address record length in Intel Hex file
  bad:1: bad extended start address length in Intel Hex file
  bad:1: bad extended linear address record length in Intel Hex file
  bad:1: bad extended linear start address length in Intel Hex file
  bad:2: unrecognized ihex type 6 in Intel Hex file

Tektronix hex: a range with two symbols, an absolute symbol, and data across two chunks:

  $ record() { printf '%%%02X%s00%s\n' $((${#2} + 5)) $1 $2; }
  $ { record 3 1s141FFE4200231g41FFF71l42000; record 3 '5*ABS*21a15'; record 6 41FFFAABB; } > a.tek
  $ sections a.tek; vellox -s a.tek | tail -1 | cut -c1-14; yx a.tek | cut -c1-8,11-
  s 00000004 00001ffe
   1ffe 00aabb00
  00000005 a
  00001fff g
  00002000 l

An unknown kind, a backward range, a name past the end and half a byte are all refused:

  $ for bad in '3 1s51g11' '3 1s11211' '3 9s' '6 10A'; do record $bad > bad; vellox -f bad; done
  vellox: bad: File format not recognized
  vellox: bad: File format not recognized
  vellox: bad: File format not recognized
  vellox: bad: File format not recognized
  [1]

A raw image is read only on request, and only the linker sees its symbols:

  $ mkdir in; printf abc > in/x.bin; sections in/x.bin; sections -b binary in/x.bin
  vellox: in/x.bin: File format not recognized
  .data 00000003 00000000
  $ vk -r -b binary in/x.bin --oformat elf32-rx-le && yx a.out
  00000003 D _binary_in_x_bin_end
  00000003 A _binary_in_x_bin_size
  00000000 D _binary_in_x_bin_start
