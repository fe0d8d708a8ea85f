Whatever fails, the archive is as it was, nothing is left lying about and the status says so.

  $ echo one > a; head -c 20000 /dev/zero > big; kb rc x.a a; cp x.a before

Keys that make no sense:

  $ for key in rt v tu ruD tN 'xN 0'; do kb $key x.a; done
  kb: two different operation options specified
  kb: no operation specified
  kb: `u' is only meaningful with the `r' option.
  kb: `u' is not meaningful with the `D' option.
  kb: `N' is only meaningful with the `x' and `d' options.
  kb: Value for `N' must be positive.
  [1]
  $ for arguments in '' t 'ra a' 'xN 1' 'z x.a'; do kb $arguments 2> err; echo $? $(head -c 23 err); done
  1 Usage: kb [emulation op
  1 Usage: kb [emulation op
  1 Usage: kb [emulation op
  1 Usage: kb [emulation op
  1 kb: illegal option -- z
  $ rm err; kb --plugin p t x.a
  sorry - this program has been built without plugin support
  [1]
  $ kb --help | tail -4 | cut -c1-34; kb V | head -1
   emulation options: 
    No emulation specific options
  kb: supported targets: elf32-rx-le
  Report bugs to * (glob)
  *kb* 2.20.51.20100213 (glob)

The line on where to report bugs has no full stop in these two programs:

  $ { kb --help; tablix --help; } | grep '^Report bugs to ' | grep -v '[.]$'
  Report bugs to * (glob)
  Report bugs to * (glob)

Files that are missing or are no archives:

  $ kb t none.a
  kb: none.a: No such file or directory
  [9]
  $ kb t a
  kb: a: File format not recognized
  [1]
  $ kb r x.a big none; kb rc new.a none
  kb: none: No such file or directory
  kb: none: No such file or directory
  [1]

Making an archive thin would lose its members:

  $ kb rT x.a big
  kb: x.a: an archive that holds members cannot be made thin
  [1]

Writes that fail:

  $ (ulimit -f 8; kb r x.a big)
  kb: x.a: File too large
  [1]
  $ kb rc big.a big; mkdir out; (cd out; ulimit -f 8; kb x ../big.a); ls out
  kb: big: File too large
  $ kb p x.a > /dev/full
  kb: stdout: No space left on device
  [1]
  $ cmp x.a before && ls
  a
  before
  big
  big.a
  out
  x.a

A file that x could not create is not removed:

  $ ln -s no/where out/a; (cd out; kb x ../x.a); ls out
  a: No such file or directory
  a

No member's name leads out of the directory:

  $ member() { printf '%-16s%-12s%-6s%-6s%-8s%-10s`\n%s' "#1/${#1}" 0 0 0 644 $((${#1} + 2)) "$1"; echo x; }
  $ { echo '!<arch>'; member ../bad; member /tmp/bad; member good; } > evil.a
  $ (cd out; kb x ../evil.a); echo $?; ls out; test ! -e bad
  kb: ../bad: not extracted: the name leads out of the current directory
  kb: /tmp/bad: not extracted: the name leads out of the current directory
  1
  a
  good
  $ (cd out; printf 'OPEN ../evil.a\nEXTRACT ../bad\n' | kb -M); echo $?; test ! -e bad
  kb: ../bad: not extracted: the name leads out of the current directory
  1
