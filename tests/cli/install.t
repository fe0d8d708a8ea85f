An installed kit works after it has been moved:

  $ cmake --install "$(dirname "$(command -v qs)")/.." --prefix "$PWD/first" > /dev/null
  $ mv first moved && ls moved/bin | xargs
  kb qs strip tablix vellox vk yx
  $ echo '.global _start ! _start: rts' | moved/bin/qs -o a.o
  $ moved/bin/vk a.o -o a.elf && moved/bin/yx a.elf | grep ' _start$'
  10000000 T _start
