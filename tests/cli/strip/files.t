  $ assemble a '.global _a' '_a: rts' '.space 4000' && cp a.o original
  $ strip a.o -o stripped

The command line:

  $ strip 2>&1 | head -2; strip -h | tail -1 | grep -v '[.]$'
  Usage: strip <option(s)> in-file(s)
   Removes symbols and sections from files
  Report bugs to * (glob)
  $ for arguments in '' '-o x a.o a.o' '--bogus a.o' -H; do strip $arguments > /dev/null 2>&1; echo $?; done
  1
  1
  1
  0
  $ strip -V --info | grep -c '^elf32-rx-le$'
  1

A file that fails does not stop the others. An empty one fails without a word:

  $ : > empty; echo text > text
  $ strip -v missing empty text a.o
  strip: 'missing': No such file
  strip:text: File format not recognized
  copy from `a.o' \[elf32-rx-le\] to `st......' \[elf32-rx-le\] (re)
  [1]
  $ cmp a.o stripped && cat text
  text

An output that is the input under another name goes through a temporary:

  $ strip -o ./text text
  strip:text: File format not recognized
  [1]
  $ cp original a.o && strip -o ./a.o a.o && cmp a.o stripped && cat text
  text

Another hard link to the input is an output like any other:

  $ cp original a.o && ln a.o twin.o && strip -o twin.o a.o && cmp twin.o stripped && cmp a.o original

The mode stays, and with -p the dates, also through a link:

  $ cp original a.o; chmod 640 a.o; touch -d @1000000 a.o; ln -s a.o link
  $ strip -p -g a.o && strip -p link && stat -c '%a %Y' a.o && test -L link && cmp a.o stripped
  640 1000000

A write that fails, and a fatal error, leave the file as it was and nothing beside it:

  $ mkdir box && cp original box/a.o && kb rc box/lib.a box/a.o && cp box/lib.a original.a
  $ (ulimit -f 2; strip box/a.o box/lib.a) 2>&1 | grep -c 'File too large'
  2
  $ for file in a.o lib.a; do strip -O elf32-big box/$file 2> /dev/null; echo $?; done
  1
  1
  $ ls box && cmp box/a.o original && cmp box/lib.a original.a
  a.o
  lib.a
