An installed kit has the seven programs, under a prefix or under DESTDIR:

  $ build=$(dirname "$(command -v qs)")/..
  $ cmake --install "$build" --prefix "$PWD/first" > /dev/null
  $ DESTDIR=$PWD/staged cmake --install "$build" --prefix /kit > /dev/null
  $ ls first/bin | xargs; ls staged/kit/bin | xargs
  kb qs strip tablix vellox vk yx
  kb qs strip tablix vellox vk yx

Each works after the tree has been moved. The library has no index until tablix makes one, so the
link needs it:

  $ mv first moved && kit=$PWD/moved/bin
  $ echo '.global _f ! _f: rts' | $kit/qs -o f.o && $kit/kb rcS libf.a f.o && $kit/tablix libf.a
  $ echo '.global _start ! _start: bsr _f' | $kit/qs --gdwarf-2 -o a.o
  $ $kit/vk a.o -L . -lf -o a.elf && $kit/strip -g a.elf -o small.elf
  $ $kit/yx small.elf | grep ' T '
  10000004 T _f
  10000000 T _start
  $ $kit/vellox -h a.elf | grep -c debug_line; $kit/vellox -h small.elf | grep -c debug_line
  1
  0
  [1]
