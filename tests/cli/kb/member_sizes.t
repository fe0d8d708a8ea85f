A member's size field has room for ten digits, but a size is a 32-bit count: only the low 32 bits
of the number say how far the member's data reaches. A field that reads 2^32 or 2^33 more than the
data is still followed by the next member.

  $ head -c 482 /dev/zero | tr '\0' x > pad
  $ printf '.global b\nb: nop\n' | qs -o b.o
  $ kb rcD two.a pad b.o && cp two.a fine.a

The header of pad lies behind the magic (8 bytes) and the index (60 + 4 + 4 + 2), and its size field
48 bytes into it:

  $ for size in 4294967778 8589935074; do
  >   printf %-10d $size | dd of=two.a bs=1 seek=126 conv=notrunc status=none
  >   dd if=two.a bs=1 skip=126 count=10 status=none; echo
  >   kb tv two.a | head -1
  >   kb tv two.a | awk '{ print $3, $8 }' > listed
  >   printf '482 pad\n%d b.o\n' $(wc -c < b.o) | diff - listed
  >   yx two.a 2> messages; cat messages
  >   (mkdir out && cd out && kb x ../two.a b.o && cmp b.o ../b.o) && rm -r out
  > done
  4294967778
  rw-r--r-- 0/0    482 Jan  1 00:00 1970 pad
  
  b.o:
  00000000 T b
  yx: pad: File format not recognized
  8589935074
  rw-r--r-- 0/0    482 Jan  1 00:00 1970 pad
  
  b.o:
  00000000 T b
  yx: pad: File format not recognized

Written again, the archive keeps the header as it was, and nothing else changes:

  $ kb rD two.a b.o && kb tv two.a | awk '{ print $3, $8 }' | diff - listed
  $ cmp -l two.a fine.a | wc -l
  10
