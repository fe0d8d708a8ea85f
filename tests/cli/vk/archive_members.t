  $ link() { vk -T "$TESTDIR/plain.script" -o out "$@"; }
  $ member() { assemble $1 .data ".global m_$1" "m_$1: .long ${2:-0}"; }

Members load in the order of the index, and a further pass fetches what those loaded need. So "a",
which only "c" needs, comes after "d", and "b" in turn after "a":

  $ member a m_b; member b; member c m_a; member d; member unused
  $ kb rcs lib.a a.o b.o c.o unused.o d.o
  $ assemble main .text '.long m_d, m_c'
  $ link main.o lib.a && elf-layout order out m_
  m_c m_d m_a m_b

Of two members that define a name the first is loaded. A weak reference loads none, and neither
does a name with a weak definition:

  $ assemble first .data '.global x, m_first' 'x: m_first: .long 0'
  $ assemble second .data '.global x, m_second' 'x: m_second: .long 0'
  $ kb rcs twice.a first.o second.o
  $ assemble strong .text '.long x'
  $ link strong.o twice.a && elf-layout order out m_
  m_first
  $ assemble weak .text '.weak x' '.long x'
  $ assemble default .text '.weak x' 'x: rts'
  $ link weak.o twice.a && elf-tables symbols out m_first
  m_first absent
  $ link strong.o default.o twice.a && elf-tables symbols out m_first
  m_first absent

A common loads a member that defines it as data, but not a function or another common. An
undefined name is content with a common:

  $ assemble common '.comm x, 4, 4'
  $ assemble function .text '.global x, m_function' '.type x, @function' 'x: m_function: rts'
  $ assemble larger '.comm x, 8, 4' .data '.global m_larger' 'm_larger: .byte 0'
  $ kb rcs mixed.a larger.o function.o second.o
  $ link common.o mixed.a 2> /dev/null && elf-layout order out m_
  m_second
  $ kb rcs commons.a larger.o
  $ link strong.o commons.a && elf-tables symbols out x
  x 3000 8 GLOBAL .bss

A default version in the index satisfies the plain name, and a warning does not hide a reference:

  $ assemble versioned .text '.global real' 'real: rts' '.symver real, x@@V1'
  $ kb rcs versioned.a versioned.o
  $ link strong.o versioned.a && elf-layout bytes out .text
  04 10 00 00 02
  $ assemble warning '.section .gnu.warning.x' '.asciz "avoid x"'
  $ link warning.o strong.o twice.a && elf-layout order out m_
  strong.o:(.text+0x0): warning: avoid x
  m_first

An archive needs an index, unless it is empty:

  $ kb rcS bare.a first.o
  $ link strong.o bare.a
  bare.a: could not read symbols: Archive has no index; run tablix to add one
  [1]
  $ printf '!<arch>\n' > empty.a && link first.o empty.a
