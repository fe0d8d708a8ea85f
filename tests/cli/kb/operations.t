The archiver's operations and modifiers.

  $ for name in a b c d; do echo "text of $name" > $name; done
  $ list() { kb t "${1:-x.a}" | xargs; }

r makes the archive, replaces members in place and appends the others:

  $ kb r x.a a b && list
  kb: creating x.a
  a b
  $ echo new > a; kb -r -v x.a c a && list && kb p x.a a
  a - c
  r - a
  a b c
  new

Positions. Several files behind one member end up reversed; an unknown member means the end:

  $ kb rc y.a a b; kb ra a y.a c d; list y.a
  a d c b
  $ kb mvb a y.a b; kb mi none y.a d; kb m y.a a; list y.a
  m - b
  b c d a
  $ kb rb c y.a a; list y.a
  b a c d
  $ kb m y.a a none; list y.a
  kb: no entry none in archive y.a!
  b a c d

q does not look for members of the same name, unless it is to write an index. Nor does r look at
what it has just added:

  $ kb qc twice.a a a; kb qs twice.a a; kb r twice.a b b; list twice.a
  a a b b

N picks one of them:

  $ echo second > a; kb qc n.a b a; echo third > a; kb q n.a a; mkdir out
  $ (cd out; kb xN 2 ../n.a a; cat a; kb xN 3 ../n.a a)
  third
  no entry a in archive
  $ kb dvN 1 n.a dir/a none; kb pv n.a a
  d - dir/a
  No member named `none'
  
  <a>
  
  third

u replaces only what is newer, and passes over files that are gone:

  $ touch -d 2001-01-01 a b c; kb rc u.a a b c; touch -d 2002-01-01 b; mv c gone
  $ kb ruv u.a a b c; mv gone c
  r - b

x restores the mode, and with o the date. D stores neither owner nor date:

  $ chmod 751 a; : > empty; kb r u.a a empty; (cd out; kb xov ../u.a a empty; stat -c '%a %s' a; date -r a +%Y)
  x - a
  x - empty
  751 6
  2001
  $ kb rcD d.a a; TZ=UTC kb tv d.a
  rw-r--r-- 0/0      6 Jan  1 00:00 1970 a

f cuts names; P matches them whole:

  $ cp a a_name_of_twenty_two.o; kb rcf f.a a_name_of_twenty_two.o; kb rfv f.a a_name_of_twenty_two.o; list f.a
  r - a_name_of_twenty_two.o
  a_name_of_twent
  $ kb t x.a out/a; kb tP x.a out/a
  a
  no entry out/a in archive

The index is written unless S is given or it is deleted; s alone, or with t, only writes it:

  $ printf '.global _f\n_f: nop\n' | qs -o f.o
  $ indexed() { yx -s i.a | grep -c '_f in f.o'; }
  $ kb rcS i.a f.o; indexed; kb ts i.a; indexed; kb d i.a __.SYMDEF; indexed; kb s i.a; indexed
  0
  1
  0
  1

An archive is not rewritten when nothing changes, and a new one stays even without members:

  $ touch -d 2001-01-01 x.a; kb d x.a none; kb r x.a; date -r x.a +%Y
  2001
  $ kb rc new.a && cat new.a
  !<arch>

A thin archive names its members' files, and takes the members of another archive in its place:

  $ kb rcT thin.a out/a f.o; kb rcTv outer.a thin.a b; head -1 outer.a; list outer.a
  a - out/a
  a - f.o
  a - b
  !<thin>
  out/a f.o b
  $ kb p outer.a a; kb x outer.a
  third
  kb: `x' cannot be used on thin archives.
  [1]
  $ printf '.long _f\n' | qs -o use.o; vk -e 0 use.o outer.a

Writing the archive back keeps what else refers to it, a symbolic link or a second name:

  $ kb rc base.a a; ln -s base.a link.a; ln base.a twin.a; inode=$(stat -c %i base.a)
  $ kb r link.a b; printf 'OPEN twin.a\nADDMOD c\nSAVE\n' | kb -M
  $ test -L link.a && test $(stat -c %i base.a) = $inode && list base.a && ls tmp-* st*
  c a b
  ls: * (glob)
  ls: * (glob)
  [2]
