Librarian scripts.

  $ for name in a b c d; do echo "text of $name" > $name; done
  $ list() { kb t $1 | xargs; }

ADDMOD puts its modules in front, in the order given. The last line needs no newline:

  $ printf 'CREATE x.a\nADDMOD c\n* comment\naddmod a, +\n b ; another\nSAVE' | kb -M; list x.a; ls tmp-*
  a b c
  ls: * (glob)
  [2]

ADDLIB puts members in front one by one; names are taken last first:

  $ kb -M <<'EOF'; list y.a; list z.a
  > CREATE y.a
  > ADDMOD d
  > ADDLIB x.a
  > SAVE
  > CREATE z.a
  > ADDMOD d
  > CLEAR
  > ADDLIB x.a (a, none, c)
  > SAVE
  > EOF
  No entry none in archive.
  c b a d
  a c

Editing an archive:

  $ echo changed > b; rm c
  $ kb -M <<'EOF'; list x.a; kb p x.a b; cat c
  > OPEN x.a
  > EXTRACT c none
  > REPLACE b d
  > DELETE a
  > SAVE
  > EOF
  kb: can't find module file none
  kb: can't find module file d
  b c d
  changed
  text of c

Listings. END discards what has not been saved and reads no further:

  $ kb -M <<'EOF'; cat listing; list x.a; ls tmp-*
  > DIRECTORY x.a (b c)
  > DIRECTORY x.a listing
  > OPEN x.a
  > DELETE b c
  > LIST
  > VERBOSE
  > DIRECTORY x.a (d) no/where
  > END
  > SAVE
  > EOF
  c
  b
  Current open archive is tmp-x.a
  rw* 10 * d (glob)
  Can't open file no/where
  d
  b
  c
  d
  b c d
  ls: * (glob)
  [2]

Bad lines and stray characters are reported on the standard output, and the script goes on:

  $ printf 'Open x.a\nHELP\nADDLIB x.a (a b c\nSAVE now\n#\nDIRECTORY x.a (b)\n' | kb -M 2> /dev/null
  Syntax error in archive script, line 1
  Syntax error in archive script, line 2
  Syntax error in archive script, line 4
  Syntax error in archive script, line 4
  #b

Other mistakes end it:

  $ for script in SAVE 'ADDLIB x.a' 'EXTRACT a' 'OPEN none.a' 'OPEN a' 'CREATE no/x.a' \
  >     'OPEN x.a\nDELETE none' 'OPEN x.a\nADDMOD none' 'DIRECTORY none.a'; do
  >   printf "$script\nSAVE\n" | kb -M; test $? = 9 || echo 'went on'
  > done
  kb: no open output archive
  kb: no output archive specified yet
  kb: no open archive
  kb: Can't open input archive none.a
  kb: file a is not an archive
  kb: Can't open output archive no/tmp-x.a
  kb: can't find module file none
  kb: can't open file none
  kb: none.a: No such file or directory

So does a listing that would take the place of what is read: the library listed, or a file that
the open archive is made of. That file stays as it was:

  $ cp x.a saved.a; cp d saved.d
  $ printf 'DIRECTORY x.a ./x.a\n' | kb -M
  kb: input file x.a is also the listing file
  [9]
  $ printf 'CREATE n.a\nADDMOD d\nDIRECTORY x.a d\nSAVE\n' | kb -M
  kb: input file d is also the listing file
  [9]
  $ cmp x.a saved.a && cmp d saved.d && test ! -e n.a

At a terminal they do not, and there is a prompt:

  $ python3 - <<'EOF'
  > import os, pty, subprocess
  > keyboard, terminal = pty.openpty()
  > os.write(keyboard, b"SAVE\nEND\n")
  > print("", subprocess.call(["kb", "-M"], stdin=terminal))
  > EOF
  KB >kb: no open output archive
  KB > 0

A SAVE that cannot be written leaves the archive as it was:

  $ head -c 20000 /dev/zero > big
  $ (ulimit -f 8; printf 'OPEN x.a\nADDMOD big\nSAVE\n' | kb -M); echo $?; list x.a; test ! -e tmp-x.a
  kb: x.a: File too large
  9
  b c d
