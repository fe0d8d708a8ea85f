What script expressions are worth, and what assignments do.

  $ assemble a '.global f, v' 'nop' 'f: .space 15' .data '.long 1' 'v: .long 2'
  $ link() { cat > s.ld; vk -T s.ld a.o "$@" -o out; }

Division is signed, comparison is not, shifts count modulo 64, and the most negative number can be
divided by -1:

  $ link <<'END'
  > a = -7 / 2; b = -7 % 4; c = -1 > 1; d = 1 << 65; e = MIN(-1, 5); g = ALIGN(10, 6);
  > h = ((1 << 63) / -1) >> 60; i = (1 << 63) % -1; j = (2 && 0) | (0 || 3) << 1 | !0 << 2;
  > END
  $ elf-layout symbols out a b c d e g h i j | xargs
  a fffffffd b fffffffd c 1 d 2 e 5 g c h 8 i 0 j 6

Inside a section a number is an offset, even one that was folded from something absolute:

  $ link <<'END'
  > MEMORY { rom : o = 0x1000, l = 0x100 }
  > SECTIONS {
  >   .text : { *(.text) number = 4; folded = ABSOLUTE(4); here = ABSOLUTE(.); gap = . - f;
  >             . = 0x20; moved = .; next = NEXT(0x40); } > rom
  >   .data : ALIGN(8) { *(.data) distance = v - f; } > rom
  >   size = SIZEOF(.text); alignment = ALIGNOF(.data); top = ORIGIN(rom) + LENGTH(rom);
  > }
  > END
  $ elf-layout symbols out number folded here gap moved next distance size alignment top | xargs
  number 1004 folded 1004 here 1010 gap 100f moved 1020 next 1040 distance 23 size 20 alignment 8 top 1100

The location counter can be set from a place in another section:

  $ link <<'END'
  > SECTIONS {
  >   .text 0x1000 : { *(.text) }
  >   . = ADDR(.text); at_section = .;
  >   . = f; at_label = .;
  >   .data 0x2000 : { *(.data) . = v + 12; }
  > }
  > END
  $ elf-layout symbols out at_section at_label | xargs; elf-layout sections out | xargs
  at_section 1000 at_label 1001
  .text 1000 10 .data 2000 10

LOADADDR is the load address wherever it is asked for:

  $ link <<'END'
  > SECTIONS {
  >   .data 0x8000 : AT(0x2000) { *(.data) }
  >   .text 0x1000 : AT(0x1000) { *(.text) source = LOADADDR(.data); }
  > }
  > END
  $ elf-layout symbols out source
  source 2000

PROVIDE defines what is referred to, even weakly, and nothing else. It follows the final layout:

  $ assemble b .data '.weak weak' '.long wanted, weak'
  $ link b.o <<'END'
  > SECTIONS {
  >   PROVIDE(f = 1); PROVIDE(unused = 2); PROVIDE(weak = 3);
  >   . = SIZEOF_HEADERS; PROVIDE(wanted = .); plain = .;
  >   .text 0x1000 : { *(.text) } .data : { *(.data) }
  > }
  > END
  $ elf-layout symbols out f unused weak wanted plain | xargs
  f 1001 unused undefined weak 3 wanted 54 plain 54

DEFINED sees objects' symbols everywhere, and the script's only after their assignment:

  $ link <<'END'
  > early = DEFINED(late); object = DEFINED(f); late = DEFINED(late) ? late : 7; after = DEFINED(late);
  > END
  $ elf-layout symbols out early object late after | xargs
  early 0 object 1 late 7 after 1

An assertion is judged once, on the final layout:

  $ assemble --relax r 'mov.l #there, r1' '.global there' 'there: rts'
  $ echo 'SECTIONS { .text : { *(.text) } ASSERT(SIZEOF(.text) < 5, "too long") }' > r.ld
  $ vk -T r.ld r.o -o out
  vk: too long
  [1]
  $ vk -T r.ld --relax r.o -o out

Errors name the place of the expression:

  $ for text in 'x = 1 / 0;' 'x = f % (f - f);' 'x = nowhere;' 'x = ADDR(.none);' 'x = ORIGIN(r);' \
  >     'x = CONSTANT(PI);' 'PROVIDE(. = 1);' 'SECTIONS { .text : { *(.text) . = 8; } }' \
  >     'SECTIONS { .text ADDR(.data) : { *(.text) } .data : { *(.data) } }' \
  >     'SECTIONS { .text : ALIGN(f) { *(.text) } }' \
  >     'SECTIONS { .text : { . = SIZEOF(.data); } .data : { *(.data) } }'; do
  >   printf '\n%s\n\n' "$text" | link && echo linked
  > done
  s.ld:2 / by zero
  s.ld:2 % by zero
  s.ld:2: undefined symbol `nowhere' referenced in expression
  s.ld:2: undefined section `.none' referenced in expression
  s.ld:2: undefined MEMORY region `r' referenced in expression
  s.ld:2: unknown constant `PI' referenced in expression
  s.ld:2 can not PROVIDE assignment to location counter
  s.ld:2 cannot move location counter backwards (from 0000000000000010 to 0000000000000008)
  s.ld:2: non constant or forward reference address expression for section .text
  s.ld:2: nonconstant expression for section alignment
  s.ld:2 invalid assignment to location counter
  [1]
  $ test -e out
  [1]

A tree too deep to walk is refused:

  $ { echo 'x = f'; yes '+ f' | head -6000; echo ';'; } | link
  vk:s.ld:*: memory exhausted (glob)
  [1]

The data segment moves to a page boundary when that saves a page:

  $ link <<'END'
  > SECTIONS {
  >   .text 0xec : { *(.text) }
  >   . = DATA_SEGMENT_ALIGN(0x1000, 0x100); .data : { *(.data) } . = DATA_SEGMENT_END(.);
  > }
  > END
  $ elf-layout sections out | xargs
  .text ec 10 .data 1100 8

A script may mark the data segment in more than one assignment:

  $ link <<'END'
  > SECTIONS { .text 0xec : { *(.text) } . = DATA_SEGMENT_ALIGN(0x1000, 0x100);
  >   .data : { *(.data) } x = DATA_SEGMENT_ALIGN(0x1000, 0x100); }
  > END
  $ test -e out

SEGMENT_START takes an address from the command line, which then no longer moves the section:

  $ echo 'SECTIONS { . = SEGMENT_START("text", 0x100) + 4; .text : { *(.text) } }' > s.ld
  $ vk -Ttext 0x500 -T s.ld a.o -o out && elf-layout symbols out f
  f 505
  $ vk -T s.ld -Ttext 0x500 a.o -o out && elf-layout symbols out f
  f 501
