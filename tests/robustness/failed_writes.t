A write that fails, wherever in the file that is, gives a message and a failure status and leaves
no trace. The inputs make outputs of several buffers.

  $ export LC_ALL=C
  $ mkdir start; cd start
  $ { echo '.global _start'; echo '_start: rts'; seq -f '_a_symbol_with_a_long_name_%g: .long 1, 2' 600; } > a.s
  $ sed -i 's/^\(_a_[a-z_0-9]*\):/.global \1\n&/' a.s
  $ echo '.space 70000, 1' >> a.s; echo nop > b.s; seq -f '.file "a_source_with_a_long_name_%g"' 400 > many.s
  $ qs a.s -o a.o; qs b.s -o b.o; kb rcS lib.a a.o b.o; kb rcT thin.a a.o
  $ printf 'OPEN lib.a\nADDMOD b.o\nSAVE\n' > save.mri; printf 'OPEN lib.a\nEXTRACT a.o\n' > extract.mri
  $ printf 'VERBOSE\nDIRECTORY lib.a (a.o b.o) out\n' > directory.mri
  $ echo 'SECTIONS { .text 0x1000 : { *(P) } }' > place.ld
  $ cd ..

"cut_short FILE COMMAND" runs the command with room for none, half, and all but the last byte of what
it writes to FILE. For each it prints the status, whether there was a message, and the files that
are not as they were; equal lines are merged.

  $ afresh() { rm -rf work; cp -a start work; }
  $ changes() { diff -rq start work | sed -E 's/^Only in work: /+/; s/^Only in start: /-/; s/^Files start.(\S+).*/!\1/'; }
  $ cut_short() {
  >   afresh; (cd work; sh -c "$2" > /dev/null) || echo fails anyway
  >   size=$(stat -c %s work/$1)
  >   for room in 0 $((size / 2)) $((size - 1)); do
  >     afresh; message=$(cd work; prlimit --fsize=$room sh -c "$2" 2>&1 > /dev/null)
  >     echo "$2:" $? ${message:+reported} $(changes)
  >   done | uniq
  > }

Objects, executables and images:

  $ cut_short out 'qs a.s -o out'
  qs a.s -o out: 1 reported
  $ for options in -r -s --build-id --oformat={srec,symbolsrec,ihex,tekhex,binary}; do
  >   cut_short out "vk -T place.ld a.o -o out $options"
  > done | cut -c27-
  -r: 1 reported
  -s: 1 reported
  --build-id: 1 reported
  --oformat=srec: 1 reported
  --oformat=symbolsrec: 1 reported
  --oformat=ihex: 1 reported
  --oformat=tekhex: 1 reported
  --oformat=binary: 1 reported
  $ cut_short out.exe 'vk -T place.ld a.o -o out --force-exe-suffix'
  vk -T place.ld a.o -o out --force-exe-suffix: 1 reported
  $ cut_short out 'strip a.o -o out'; cut_short out 'strip a.o -O verilog -o out'; cut_short out 'strip lib.a -o out'
  strip a.o -o out: 1 reported
  strip a.o -O verilog -o out: 1 reported
  strip lib.a -o out: 1 reported

Files that are replaced, new archives and extracted members:

  $ cut_short a.o 'strip a.o'
  strip a.o: 1 reported
  $ for command in strip tablix 'kb s'; do cut_short lib.a "$command lib.a"; done
  strip lib.a: 1 reported
  tablix lib.a: 1 reported
  kb s lib.a: 1 reported
  $ for key in r q d m; do cut_short lib.a "kb $key lib.a b.o"; done
  kb r lib.a b.o: 1 reported
  kb q lib.a b.o: 1 reported
  kb d lib.a b.o: 1 reported
  kb m lib.a b.o: 1 reported
  $ cut_short thin.a 'kb rT thin.a b.o'; cut_short new.a 'kb rc new.a a.o'
  kb rT thin.a b.o: 1 reported
  kb rc new.a a.o: 1 reported
  $ mv start/a.o .; cut_short a.o 'kb x lib.a a.o'
  kb x lib.a a.o: 1 reported

A librarian script that does not get to its END leaves its empty temporary:

  $ cut_short a.o 'kb -M < extract.mri'; mv a.o start
  kb -M < extract.mri: 1 reported +tmp-lib.a
  $ cut_short lib.a 'kb -M < save.mri'; cut_short out 'kb -M < directory.mri'
  kb -M < save.mri: 9 reported
  kb -M < directory.mri: 9 reported +out

Listings, dependency files and maps. Those that only people read stay as far as they got:

  $ cut_short out 'qs a.s -o /dev/null -als=out'; cut_short out 'qs many.s -o /dev/null --MD out'
  qs a.s -o /dev/null -als=out: 1 reported +out
  qs many.s -o /dev/null --MD out: 1 reported
  $ cut_short out 'vk -T place.ld a.o -o /dev/null -Map out'
  vk -T place.ld a.o -o /dev/null -Map out: 1 reported +out

The same on a full device, and there also the standard output of every program:

  $ while read command; do
  >   afresh; message=$(cd work; sh -c "$command" 2>&1 > /dev/full)
  >   result=$(echo $? ${message:+reported} $(changes))
  >   [ "$result" = '1 reported' ] || echo "$command: $result"
  > done <<'EOF'
  > qs a.s -o /dev/full
  > qs a.s -al=/dev/full
  > qs a.s --MD /dev/full
  > qs b.s -al
  > qs --help
  > qs --version
  > vk -T place.ld a.o -o /dev/full
  > vk -T place.ld a.o -Map /dev/full
  > vk -T place.ld b.o -M
  > vk -T place.ld b.o --cref
  > vk --help
  > vk --version
  > kb t lib.a
  > kb p lib.a
  > kb --help
  > printf 'OPEN lib.a\\nLIST\\nEND\\n' | kb -M
  > tablix --version
  > strip --info
  > yx a.o
  > yx -s thin.a
  > vellox -h b.o
  > vellox -ds a.o
  > EOF
  $ test -c /dev/full && test -c /dev/null
