Types, sizes, bindings and visibility. The file symbol comes first, and a weak name that nothing
uses is left out:

  $ cat > symbols.s <<'EOF'
  > .glb f, d
  > .weak w, unused, wanted
  > .hidden f
  > .protected d
  > .type f, @function
  > .type d, STT_OBJECT
  > .type w, "2"
  > .tls_common t, 4, 4
  > f: bra d
  > .space 20
  > .size f, . - f + 1
  > d: .long wanted
  > .size d, 4
  > w = d
  > .file "first.c"
  > .file "second.c"
  > EOF
  $ qs symbols.s && elf-tables symbols a.out
  first.c 0 0 LOCAL ABS
  f 0 19 GLOBAL HIDDEN P
  d 18 4 GLOBAL PROTECTED P
  w 18 4 WEAK P
  wanted 0 0 WEAK UNDEF
  t 4 4 GLOBAL COMMON
  $ elf-headers types a.out f d t first.c
  f FUNC
  d OBJECT
  t TLS
  first.c FILE

Versions:

  $ cat > versions.s <<'EOF'
  > .global twin, renamed
  > nop
  > twin: renamed: .long used
  > .symver twin, twin@@V1
  > .symver renamed, new@@@V2
  > .symver used, used@@@V3
  > .symver unused, unused@V4
  > EOF
  $ qs versions.s && elf-tables symbols a.out
  twin 1 0 GLOBAL P
  new@@V2 1 0 GLOBAL P
  used@V3 0 0 GLOBAL UNDEF
  twin@@V1 1 0 GLOBAL P

Faults:

  $ qs-cases <<'EOF'
  > .type a, @odd // b: .type b, common => Error: unrecognized symbol type "odd" //
  >   Error: symbol 'b' is already defined
  > .size a // .size a, => Error: expected comma after name `a' in .size directive //
  >   Error: missing expression in .size directive
  > a: .size a, a => Error: .size expression too complicated to fix up
  > .symver a // .symver a, b // .symver c, c@1 // .symver c, c@2 =>
  >   Error: expected comma after name in .symver // Error: missing version name in `b' for symbol `a' //
  >   Error: multiple versions [`c@2'|`c@1'] for symbol `c'
  > .long a // .symver a, a@@1 =>
  >   Error: invalid attempt to declare external version name as default in symbol `a@@1'
  > .vtable_inherit a, 0 // .vtable_entry a => Error: expected `a' to have already been set for .vtable_inherit //
  >   Error: expected comma after name in .vtable_entry
  > EOF
