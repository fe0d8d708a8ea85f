Arguments:

  $ qs-cases <<'EOF'
  > .macro Sum a, b=2 // .byte \a+\b // .endm // sum 1 // SUM b=5, a=1 // sum 3 4 // sum 1, => 03 06 07 03
  > .macro v first rest:vararg // .byte \rest, \first // .endm // v 1, 2, 3 => 02 03 01
  > .macro s t // .ascii "\t" // .endm // s "a, b" // s (c d) => 61 2c 20 62 28 63 20 64 29
  > two: .macro (a, b) // .byte \b, \a // .endm // two 1, 2 ! .byte 3 => 02 01 03
  > .macro .own a // .byte \a // .endm // .own 4 => 04
  > .macro m a // .endm // m 1, 2 // m a=1, 2 // m b=1 // m a=1, a=2 // m 1a=2 =>
  >   Error: too many positional arguments // Error: can't mix positional and keyword arguments //
  >   Error: Parameter named `b' does not exist for macro `m' //
  >   Warning: Value for parameter `a' of macro `m' was already specified //
  >   Error: confusion in formal parameters
  > .macro m x:req=1 // .endm // m =>
  >   Warning: Pointless default value for required parameter `x' in macro `m' //
  >   Error: Missing value for required parameter `x' of macro `m'
  > EOF

Substitution. An "&" only closes the name of a formal:

  $ qs-cases <<'EOF'
  > .macro m a // .byte \a\()1, 2&a&3, \@ // .endm // m 1 // m 0 => 0b d5 00 01 cb 01
  > m = 6 // .macro and // .byte 1&&2, 7&m&3 // .endm // and => 01 02
  > .macro m a // .ascii "\a'b\n\'" // .endm // m x => 78 62 0a 27
  > .macro m // .byte \(1 // .endm // m => Error: missing `)'
  > EOF

Definitions:

  $ qs-cases <<'EOF'
  > .macro outer // .macro inner // .byte 1 // .endm // .endm // outer // inner // .purgem INNER // outer =>
  >   01
  > .macro m n // .byte \n // .if \n == 0 // .exitm // .endif // m \n-1 // .byte 9 // .endm // m 2 =>
  >   02 01 00 09 09
  > .macro m // m // .endm // m => Fatal error: macros nested too deeply
  > .macro m n // .if \n // m (\n-1) // .endif // .endm // m 100 =>
  > .macro m n // .if \n // m (\n-1) // .endif // .endm // m 101 => Fatal error: macros nested too deeply
  > .macro // .endm // .macro m a, // .endm // .macro n a, a // .endm // .macro o a:b // .endm =>
  >   Error: Missing macro name // Error: Bad parameter list for macro `m' //
  >   Error: A parameter named `a' already exists for macro `n' //
  >   Error: `b' is not a valid parameter qualifier for `a' in macro `o'
  > .macro m // .endm // .macro M // .endm // .macro open => Error: Macro `m' was already defined //
  >   Error: unexpected end of file in macro `open' definition
  > .macro .byte // .endm // .byte 1 => Warning: attempt to redefine pseudo-op `.byte' ignored // 01
  > .purgem x // .endm // .exitm => Warning: Attempt to purge non-existant macro `x' //
  >   Warning: .endm encountered without preceeding .macro //
  >   Warning: ignoring macro exit outside a macro definition.
  > EOF

Repetition:

  $ qs-cases <<'EOF'
  > .rept 2 // .irp x, 1, 2 // .byte \x // .endr // .endr // .rept -1 // .err // .endr => 01 02 01 02
  > .rept 2 ! .byte 5 ! .endr ! .byte 6 => 05 05 06
  > .irpc c, "1 2" // .ascii "\c" // .endr // .irpc c, 3 4 // .byte \c // .endr => 31 20 32 03 04
  > .irp x // .byte 1\x // .endr => 01
  > .mrepeat 3 // .byte ..MACREP // .endr => 02 01 00
  > .mrepeat 2 // .mrepeat 2 // .byte 1 // .endr // .byte 2 // .endr => 01 01 02 01 01 02
  > .rept 3 // .byte 1 // .exitm // .endr // .byte 2 => 01 02
  > .rept 2 => Error: REPT without ENDR
  > .irp // .endr // .irp x, 1 => Error: missing model parameter //
  >   Error: unexpected end of file in irp or irpc
  > .mrepeat 10000001 // .byte ..MACREP // .endr => Error: repeat count 10000001 is too large for ..MACREP
  > .rept 1 << 62 // nop // .endr => Fatal error: expansion is too large
  > EOF

Alternate syntax:

  $ qs-cases --alternate <<'EOF'
  > .macro m a, b // .byte a // .ascii b // .endm // m <1, 2>, "a" // m %(1+2)*2, "b" => 01 02 61 06 62
  > .macro m // LOCAL x, y // x: .byte y - x // y: // .endm // m // m => 01 01
  > .macro m a // local a // .endm // m => Error: `a' was already used as parameter (or another local) name
  > .macro m a // .endm // m %x => Error: % operator needs absolute expression
  > a = 7 // .noaltmacro // .macro m a // .byte a // .endm // m 1 => 07
  > EOF

MRI syntax:

  $ qs-cases -M <<'EOF'
  > .macro m a // .byte NARG, a, \2, ==a // .endm // m 5,6 => 02 05 06 ff
  > .macro m a // .dc.\0 1&&a // .endm // m.w 2 => 0c 00
  > .macro m NARG // .endm => Error: Reserved word `NARG' used as parameter in macro `m'
  > EOF

Messages from an expansion carry the line of the call, and lines are counted through definitions:

  $ printf '.macro m\n\n.warning "in"\n.endm\n\nm\n.warning "after"\n' | qs 2>&1 | cut -d: -f2-
   Assembler messages:
  6: Warning: in
  7: Warning: after
