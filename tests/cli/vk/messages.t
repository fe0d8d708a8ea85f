What the linker says about symbols and relocations.

  $ assemble() { printf "$2" > $1.s; qs "${@:3}" $1.s -o $1.o; }
  $ vk() { command vk -e 0 "$@"; }

An undefined symbol fails the link and leaves no output. Five references in a row are shown:

  $ assemble seven '.long _u, _u, _u, _u, _u, _u, _u, _v, _u\n'
  $ vk seven.o
  seven.o:(P+0x0): undefined reference to `u'
  seven.o:(P+0x4): undefined reference to `u'
  seven.o:(P+0x8): undefined reference to `u'
  seven.o:(P+0xc): undefined reference to `u'
  seven.o:(P+0x10): undefined reference to `u'
  seven.o:(P+0x14): more undefined references to `u' follow
  seven.o:(P+0x1c): undefined reference to `v'
  seven.o:(P+0x20): undefined reference to `u'
  [1]
  $ test ! -e a.out
  $ vk seven.o --warn-once --no-demangle -t 2>&1 | tail -3
  seven.o:(P+0x0): undefined reference to `_u'
  seven.o:(P+0x1c): undefined reference to `_v'
  vk: link errors found, deleting executable `a.out'

Options make it a warning, silence it, or keep the output all the same:

  $ assemble one '.long __ZN2ns1fEi\n'
  $ vk one.o --warn-unresolved-symbols
  one.o:(P+0x0): warning: undefined reference to `ns::f(int)'
  $ COLLECT_NO_DEMANGLE= vk one.o --warn-unresolved-symbols --fatal-warnings
  one.o:(P+0x0): warning: undefined reference to `__ZN2ns1fEi'
  [1]
  $ vk one.o --unresolved-symbols=ignore-in-object-files && rm a.out
  $ vk one.o --noinhibit-exec 2> /dev/null && ls a.out
  a.out

A script read as an input comes too late to name the output, so a failed link removes a.out and
leaves alone the file that the script names:

  $ echo 'OUTPUT(named)' > named.ld; echo keep > named; rm a.out
  $ vk named.ld one.o 2> /dev/null
  [1]
  $ cat named; ls a.out
  keep
  ls: *: No such file or directory (glob)
  [2]

With line information, a function is named once for all its messages:

  $ assemble lines '.global _f, _g\n_f: mov.l #_u, r1\nmov.l #_v, r1\n_g: mov.l #_w, r1\n' --gdwarf-2
  $ vk lines.o
  lines.o: In function `f':
  */lines.s:2: undefined reference to `u' (glob)
  */lines.s:3: undefined reference to `v' (glob)
  lines.o: In function `g':
  */lines.s:4: undefined reference to `w' (glob)
  [1]

Two definitions:

  $ assemble def 'nop\n.global _d\n_d: nop\n'; cp def.o again.o
  $ vk def.o again.o --relax
  again.o: In function `d':
  (P+0x1): multiple definition of `d'
  def.o:(P+0x1): first defined here
  vk: Disabling relaxation: it will not work with multiple definitions
  [1]

Commons:

  $ assemble small '.comm _d, 4, 1\n'; assemble large '.comm _d, 8, 1\n'
  $ for pair in 'small def' 'def small' 'small large' 'large small' 'small small'; do
  >   vk --warn-common $(printf '%s.o ' $pair)
  > done
  def.o: warning: definition of `d' overriding common
  small.o: warning: common is here
  small.o: warning: common of `d' overridden by definition
  def.o: warning: defined here
  large.o: warning: common of `d' overriding smaller common
  small.o: warning: smaller common is here
  small.o: warning: common of `d' overridden by larger common
  large.o: warning: larger common is here
  small.o: warning: multiple common of `d'
  small.o: warning: previous common is here

Ten overflows are shown, or all of them under --verbose:

  $ assemble far '.rept 12\n.byte _d+2\n.endr\n'
  $ vk far.o def.o 2>&1 | sed -n '1p; 11,$p'
  far.o:(P+0x0): relocation truncated to fit: R_RX_DIR8S against symbol `d' defined in P section in def.o
  far.o:(P+0xa): additional relocation overflows omitted from the output
  $ vk far.o def.o --verbose 2>&1 | grep -c truncated
  12

A traced symbol, and one that carries a warning, which appears where it is used:

  $ assemble use 'nop\n.long _d\n'; assemble warn '.section .gnu.warning._d\n.ascii "d is old"\n'
  $ vk use.o def.o -y _d
  use.o: reference to _d
  def.o: definition of _d
  $ vk warn.o use.o def.o
  use.o:(P+0x1): warning: d is old

An overflow, a second definition and, under --fatal-warnings, a warning each fail the link and
leave no output; with --noinhibit-exec the output is kept and the link succeeds:

  $ for link in 'far.o def.o' 'def.o again.o' 'warn.o use.o def.o --fatal-warnings'; do
  >   vk $link -o out 2> /dev/null; echo $? $(ls out 2> /dev/null)
  >   vk $link -o out --noinhibit-exec 2> /dev/null; echo $? $(ls out); rm out
  > done
  1
  0 out
  1
  0 out
  1
  0 out
