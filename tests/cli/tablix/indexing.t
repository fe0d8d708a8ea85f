The indexer.

  $ printf '.global _f\n_f: nop\n' | qs -o f.o; kb rcS x.a f.o; : > empty.a

-t asks for an index that is already there, and changes nothing:

  $ tablix -t x.a
  tablix: x.a: no archive map to update
  [1]

A file that is missing or empty fails, but the others are still done:

  $ tablix empty.a none.a x.a
  tablix: 'none.a': No such file
  [1]
  $ yx -s x.a | grep ' in '
  _f in f.o
  $ cp x.a before; tablix -t x.a && cmp x.a before
  $ tablix f.o
  tablix: f.o: File format not recognized
  [1]

  $ tablix --help | head -1; tablix -h 2> /dev/null; echo $?; tablix --vers | head -1
  Usage: tablix [options] archive
  1
  *tablix* 2.20.51.20100213 (glob)
