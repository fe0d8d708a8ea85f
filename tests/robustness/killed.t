Killed at any moment, a program that replaces a file leaves the old one or the whole new one.

  $ assemble a '.global _a' '_a: rts' '.space 200000, 1'; assemble b '.global _b' '_b: rts'
  $ kb rcS plain.a a.o b.o
  $ while read command; do
  >   cp plain.a lib.a; echo "$command: $(states-of lib.a $command)"
  > done <<'EOF'
  > strip lib.a
  > tablix lib.a
  > kb r lib.a b.o
  > kb q lib.a b.o
  > kb d lib.a b.o
  > kb m lib.a a.o
  > kb s lib.a
  > EOF
  strip lib.a: old new
  tablix lib.a: old new
  kb r lib.a b.o: old new
  kb q lib.a b.o: old new
  kb d lib.a b.o: old new
  kb m lib.a a.o: old new
  kb s lib.a: old new
  $ printf 'OPEN lib.a\nDELETE b.o\nSAVE\n' | states-of lib.a kb -M
  old new
  $ cp a.o c.o; states-of c.o strip c.o
  old new

A file with a second name has to be written over, to stay one file. Only then can it be torn:

  $ ln a.o twin.o; states-of a.o strip a.o
  old torn new
