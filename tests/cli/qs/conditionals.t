At most one branch is assembled, and none inside skipped text:

  $ qs-cases <<'EOF'
  > .if 1 // .byte 1 // .elseif 1 // .byte 2 // .else // .byte 3 // .endif => 01
  > .if 0 // .byte 1 // .elseif 0 // .byte 2 // .elseif 2 // .byte 3 // .ELSE // .byte 4 // .endc => 03
  > .if 0 // .if junk( // .byte 1 // .else // .byte 2 // .endif // ) // .else // .byte 3 // .endif => 03
  > .if 0 // a: .endif // .macro m // .endif // .ifndef a // .byte 1 // .endif => 01
  > .iflt -1 ! .ifle 0 ! .ifge 0 ! .ifgt 1 ! .ifeq 0 ! .byte 1 ! .endif ! .endif ! .endif ! .endif ! .endif => 01
  > .iflt 0 ! .err ! .endif ! .ifgt 0 ! .err ! .endif ! .ifne 0 ! .err ! .endif =>
  > .global x // .ifdef x // .err // .endif // y = x // .ifdef y // .byte 1 // .endif => 01
  > .ifb // .byte 1 // .endif // .ifb , // .byte 2 // .endif // .ifnb x // .byte 3 // .endif => 01 03
  > .ifc a b , a b // .byte 1 // .endif // .ifnc a,A // .byte 2 // .endif => 01 02
  > .ifeqs "ab", "ab" // .byte 1 // .endif // .ifnes "a", "a" // .byte 2 // .endif => 01
  > EOF
  $ qs-cases -f <<'EOF'
  > .ifc 'a,''b','a,''b' // .byte 1 // .endif // .ifc 'a b',a b // .byte 2 // .endif => 01
  > EOF

Faults:

  $ qs-cases <<'EOF'
  > .else // .elseif 1 // .endif => Error: ".else" without matching ".if" //
  >   Error: ".elseif" without matching ".if" // Error: ".endif" without ".if"
  > .if x // .elseif y // .endif => Error: non-constant expression in ".if" statement //
  >   Error: non-constant expression in ".elseif" statement
  > .ifdef 1 // .ifeqs "a" "a" // .ifc a // .endif => Error: invalid identifier for ".ifdef" //
  >   Error: .ifeqs syntax error // Error: bad format for ifc or ifnc
  > EOF
  $ printf '.if 1\n.else\n.else\n.elseif 1\n' | qs 2>&1 | cut -d: -f2-
   Assembler messages:
  3: Error: duplicate "else"
  2: Error: here is the previous "else"
  1: Error: here is the previous "if"
  4: Error: ".elseif" after ".else"
  2: Error: here is the previous "else"
  1: Error: here is the previous "if"
  4: Error: end of file inside conditional
  1: Error: here is the start of the unterminated conditional
  2: Error: here is the "else" of the unterminated conditional
  $ printf '.macro m\n.if 1\n.endm\nm\n.endif\n' | qs 2>&1 | cut -d: -f2-
   Assembler messages:
  4: Error: end of macro inside conditional
  4: Error: here is the start of the unterminated conditional
