Comments, blanks, separators, character constants and labels:

  $ qs-cases <<'EOF'
  >  lab  :  .BYTE   1 , 2   ; three => 01 02
  > # comment //   # 12 //  .byte 1 /* two // lines */ , 2 ! .byte 3 => 01 02 03
  > .byte 'A, 'B', '\n, ';, '! => 41 42 0a 3b 21
  > .ascii "a;b ! /*", "\101\x41\8\t\"" => 61 3b 62 20 21 20 2f 2a 41 41 08 09 22
  > .ascii "a\ // b" => 61 0a 62
  > .byte 1 != 2, 2 != 2 ! .byte 7 => ff 00 07
  > ?: .byte ?+ - ?- // .ascii "?+" // ?: => 03 3f 2b
  > ?: .ascii "\"?:\\" <1> ! bra ?- => 22 3f 3a 5c 01 2e fb
  > 1: nop // 1: .byte 1f - 1b // 1: => 03 01
  > 1$: nop // 1$: => Fatal error: label "1$" redefined
  > .Foo 1 => Error: unknown pseudo-op: `.foo'
  > (1) => Error: junk at end of line, first unrecognized character is `('
  > 12 => Error: junk at end of line, first unrecognized character is `1'
  > .extern a, b // .stack 1 // nop // .end // junk => 03
  > .print 1 // .error "e" // .warning 2 // .fail 499 // .fail 500 => Error: missing string //
  >   Error: e // Error: .warning argument must be a string // Error: .fail 499 encountered //
  >   Warning: .fail 500 encountered
  > .abort => Fatal error: .abort detected.  Abandoning ship.
  > EOF

Newlines inside comments and strings still count, and so do line marks and line directives:

  $ cat > lines.s <<'EOF'
  > /* a
  > */ .ascii "b\
  > c"
  > .warning "4"
  > # 20 "x.c" 1 2 7
  > .warning "20"
  > .appline 30
  > .warning "30"
  > .line 39
  > .warning "40"
  > # 0 "" 2
  > .warning "12"
  > EOF
  $ qs lines.s 2>&1 | tail -n +2
  lines.s:4: Warning: 4
  lines.s:5: Warning: incompatible flag 2 in line directive
  lines.s:5: Warning: unsupported flag 7 in line directive
  x.c:20: Warning: 20
  x.c:30: Warning: 30
  x.c:40: Warning: 40
  lines.s:12: Warning: 12

A missing last newline is made up for when the text is scrubbed, and loses the line otherwise:

  $ printf 'nop\nend: nop' > short.s
  $ qs short.s && elf-tables symbols a.out
  short.s: Assembler messages:
  short.s:0: Warning: end of file not at end of a line; newline inserted
  end 1 0 LOCAL P
  $ qs -f short.s && elf-tables symbols a.out
  short.s: Assembler messages:
  short.s:1: Warning: partial line at end of file ignored

Unscrubbed text may end inside a string, and has scrubbed islands:

  $ qs-cases -f <<'EOF'
  > .ascii "a => Warning: unterminated string; newline inserted // 61 0a
  > #APP // .byte  1 , 2 ; scrubbed => 01 02
  > EOF
  $ printf '#NO_APP\n#APP\n.warning  "in" ; c\nnop\n#NO_APP\nnop ; c\n' > app.s
  $ qs app.s 2>&1 | cut -d: -f1-4 | sed -n '2p;$s/ Error.*//p'
  app.s:2: Warning: in
  app.s:6:

Lines may be longer than a chunk of input, and line numbers hold across chunks:

  $ (printf '.byte 0'; printf ', 1%.0s' $(seq 40000); echo; yes nop | head -20000
  >  echo 'end: .warning "w"') > long.s
  $ qs long.s 2>&1 | tail -1; elf-tables symbols a.out
  long.s:20002: Warning: w
  end ea61 0 LOCAL P

Includes are searched in the -I directories, nest, and resume in the middle of a line:

  $ mkdir inc src env; echo '.byte 2' > inc/two.inc; printf '.byte 3\n.end\n' > end.inc
  $ echo '.byte 4' > inc/case.inc; echo '.byte 5' > 'env/a b.inc'
  $ INC100=env qs-cases -I inc <<'EOF'
  > .byte 1 ! .include "two.inc" ! .byte 9 => 01 02 09
  > .include "end.inc" // .byte 9 => 03
  > .INCLUDE @..FILE@.inc // .include a b.inc => 04 05
  > .include "none" => Error: can't open none for reading: No such file or directory
  > .include "" => Error: can't read from ./: Is a directory
  > .include "inc" => Error: can't read from ./inc: Is a directory
  > .include "a\0b" => Error: this string may not contain '\0'
  > .include none => Error: unable to locate include file: none
  > .include => Error: no filename following .INCLUDE pseudo-op
  > .include "case.s" // .include "case.s" => Error: can't open ./case.s for reading: Too many open files //
  >   Error: can't open ./case.s for reading: Too many open files
  > EOF
  $ echo '.include ..file.inc' > src/main.s; printf '\n.err\n' > src/main.inc
  $ qs src/main.s 2>&1 | tail -1
  src/main.inc:2: Error: .err encountered

The file beside the source is found also when the source is named without a directory:

  $ cd src && qs main.s 2>&1 | tail -1
  main.inc:2: Error: .err encountered
