A file in one of the text image formats is an object file, but it has no member header to go into
an archive under. Looking for symbols for an index recognises it, and the write then fails; the
archive that was there stays as it was, and a new one is not made.

  $ printf '.global f\nf: nop\n' | qs -o f.o
  $ printf '%s\n' S00600004844521B S1070000112233444E S9030000FC > x.srec
  $ printf '%s\n' :040000001122334452 :00000001FF > x.hex
  $ printf '%s\n' %0F62A1011223344 %0781010 > x.tek
  $ for image in x.srec x.hex x.tek; do kb rc x.a f.o $image; kb rcs x.a f.o $image; done; ls
  kb: x.a: Invalid operation
  kb: x.a: Invalid operation
  kb: x.a: Invalid operation
  kb: x.a: Invalid operation
  kb: x.a: Invalid operation
  kb: x.a: Invalid operation
  f.o
  x.hex
  x.srec
  x.tek

Without an index nothing looks inside the members, and each is written as the bytes that it is:

  $ kb rcS y.a f.o x.srec x.hex x.tek && kb t y.a && kb p y.a x.tek && cp y.a before
  f.o
  x.srec
  x.hex
  x.tek
  %0F62A1011223344
  %0781010

Until an index is asked for:

  $ kb s y.a; echo $?; tablix y.a; echo $?; kb r y.a f.o; echo $?; cmp y.a before
  kb: y.a: Invalid operation
  1
  tablix: y.a: Invalid operation
  1
  kb: y.a: Invalid operation
  1

A new archive takes the target of its first file, and an archive of an image format cannot be
written at all, with an index or without:

  $ kb rc z.a x.srec; echo $?; kb rcS z.a x.hex f.o; echo $?; test ! -e z.a
  kb: z.a: Invalid operation
  1
  kb: z.a: Invalid operation
  1
