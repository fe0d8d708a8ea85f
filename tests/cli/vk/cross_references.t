The cross-reference table names the defining file first, then the others, last seen first.

  $ long=a_name_so_long_that_it_reaches_the_column_of_the_files
  $ printf ".global _s, $long\n_s: $long: nop\n" | qs -o a.o
  $ printf '.long _s\n' | qs -o b.o; cp b.o c.o; : > empty.ld
  $ vk -T empty.ld b.o a.o c.o --cref
  
  Cross Reference Table
  
  Symbol                                            File
  a_name_so_long_that_it_reaches_the_column_of_the_files a.o
  s                                                 a.o
                                                    c.o
                                                    b.o

It goes to the map file when there is one:

  $ echo | qs -o e.o; vk -T empty.ld e.o --cref -Map map && tail -2 map
  Symbol                                            File
  No symbols

NOCROSSREFS forbids references between the sections that it names, and no others:

  $ qs -o x.o <<'END'
  > .section .one,"a"
  > .global _g
  > _g: .long _g
  > hidden: .long 0
  > .section .two,"a"
  > .long _g, hidden
  > .section .free,"a"
  > .long _g, hidden
  > END
  $ echo 'SECTIONS { .one : { *(.one) } .two : { *(.two) } .free : { *(.free) } }' > s.ld
  $ echo 'NOCROSSREFS(.one .two)' > rule.ld
  $ vk -T s.ld -T rule.ld x.o
  x.o:(.two+0x0): prohibited cross reference from .two to `g' in .one
  x.o:(.two+0x4): prohibited cross reference from .two to `hidden' in .one
  [1]
  $ test ! -e a.out

An overlay can ask for the same between its members:

  $ echo 'SECTIONS { OVERLAY 0x100 : NOCROSSREFS AT(0x200) { .one { *(.one) } .free { *(.free) } } }' > o.ld
  $ vk -T o.ld x.o 2>&1 | cut -d: -f2
  (.free+0x0)
  (.free+0x4)
