  $ mkdir one two box
  $ assemble --gdwarf-2 one/part '.global _one' '_one: bsr _two'
  $ assemble --gdwarf-2 two/part '.global _two' '_two: rts'
  $ assemble --gdwarf-2 main '.global _start' '_start: bsr _one'
  $ echo hello > notes; chmod 604 notes; touch -d @1000000 notes

Members of one name stay apart, others are copied as they are, and the index is rebuilt:

  $ kb qs lib.a one/part.o two/part.o notes 2> /dev/null && vk main.o lib.a -o before
  $ strip -g -p lib.a main.o
  strip:lib.a(notes): Unable to recognise the format of file: File format not recognized
  $ bsdtar tf lib.a | grep -v /; kb tv lib.a notes; kb p lib.a notes
  part.o
  part.o
  notes
  rw----r-- * Jan 12 13:46 1970 notes (glob)
  hello
  $ vellox -h lib.a 2> /dev/null | grep -c debug
  0
  [1]
  $ vk main.o lib.a -o after && diff <(elf-layout bytes before .text) <(elf-layout bytes after .text)

An archive without an index gets none:

  $ kb rcS plain.a main.o && strip -g plain.a && head -c 15 plain.a | tail -1; echo
  main.o/

A member's name cannot lead out of the temporary directory:

  $ echo precious > victim
  $ printf '!<arch>\n%-48s%-10s`\n../../victim/\n%-16s%-12s%-6s%-6s%-8s%-10s`\nevil' // 14 /0 0 0 0 644 4 > box/evil.a
  $ strip box/evil.a 2> /dev/null; cat victim; kb t box/evil.a; ls box
  precious
  victim
  evil.a

A thin archive is refused, and so is one whose later members cannot be reached:

  $ kb rcT thin.a main.o && cp thin.a saved && strip thin.a
  strip:thin.a: cannot copy a thin archive: Invalid operation
  [1]
  $ cmp thin.a saved
  $ printf '%-60s' 'not a member header' >> plain.a && cp plain.a saved && strip plain.a
  strip:plain.a: Malformed archive
  [1]
  $ cmp plain.a saved
