  $ link() { vk -T "$TESTDIR/plain.script" -o out "$@"; }

A strong definition beats a weak one in either order, and the first of two weak ones stays:

  $ assemble weak1 .data '.weak v' 'v: .byte 1' '.size v, 1'
  $ assemble weak2 .data '.weak v' 'v: .byte 2, 2' '.size v, 2'
  $ assemble strong .data '.global v' 'v: .byte 3, 3, 3' '.size v, 3'
  $ link weak1.o strong.o && elf-tables symbols out v
  v 2001 3 GLOBAL .data
  $ link strong.o weak1.o && elf-tables symbols out v
  v 2000 3 GLOBAL .data
  $ link weak2.o weak1.o && elf-tables symbols out v
  v 2000 2 WEAK .data

Two strong ones are an error unless that is allowed; two equal constants are not:

  $ assemble rival .data '.global v' '.type v, @function' 'v: .byte 4' '.size v, 1'
  $ link strong.o rival.o 2>&1 | grep -o "multiple.*\|first defined.*\|Warning.*"
  multiple definition of `v'
  first defined here
  Warning: size of symbol `v' changed from 3 in strong.o to 1 in rival.o
  $ assemble object .data '.global v' '.type v, @object' 'v: .byte 5'
  $ link --allow-multiple-definition object.o rival.o && elf-tables symbols out v
  vk: Warning: type of symbol `v' changed from 1 to 2 in rival.o
  v 2000 1 GLOBAL .data
  $ assemble seven '.global k' 'k = 7' && cp seven.o again.o
  $ link seven.o again.o && elf-tables symbols out k
  k 7 0 GLOBAL ABS

A weak reference may stay undefined, and is zero. One strong reference makes it strong:

  $ assemble maybe .data '.weak m' '.long m'
  $ assemble surely .data '.long m'
  $ link maybe.o && elf-tables symbols out m && elf-layout bytes out .data
  m 0 0 WEAK UNDEF
  00 00 00 00
  $ vk -r maybe.o surely.o -o out && elf-tables symbols out m
  m 0 0 GLOBAL UNDEF

Commons take the largest size and the largest alignment, whichever file brings each:

  $ assemble small .bss '.space 1' '.comm c, 4, 8'
  $ assemble large '.comm c, 64, 2'
  $ link small.o large.o && elf-tables symbols out c
  c 3008 40 GLOBAL .bss
  $ vk -r large.o small.o -o out && elf-tables symbols out c
  c 8 40 GLOBAL COMMON

A definition beats a common, with a warning when it is less aligned; a weak one loses:

  $ assemble defined .data '.balign 2' '.global c' 'c: .long 0'
  $ link small.o defined.o && elf-tables symbols out c
  vk: Warning: alignment 2 of symbol `c' in defined.o is smaller than 8 in small.o
  c 2000 4 GLOBAL .data
  $ assemble constant '.global c' 'c = 6'
  $ link constant.o small.o
  vk: Warning: alignment 8 of common symbol `c' in small.o is greater than the alignment (2) of its section *ABS*
  $ assemble feeble .data '.weak c' 'c: .long 0'
  $ link feeble.o large.o && elf-tables symbols out c
  c 3000 40 GLOBAL .bss

The most constraining visibility wins, and such a symbol may not stay undefined:

  $ assemble hide .data '.hidden v' '.long v'
  $ assemble protect .data '.global v' '.protected v' 'v: .byte 1'
  $ link protect.o hide.o && elf-tables symbols out v
  v 2000 0 GLOBAL HIDDEN .data
  $ link hide.o 2>&1 | grep "isn't"
  vk: out: hidden symbol `v' isn't defined

Thread-local and ordinary symbols do not mix:

  $ assemble tls '.section .tdata,"awT"' '.global m' 'm: .long 0'
  $ link tls.o surely.o
  vk: m: TLS definition in tls.o section .tdata mismatches non-TLS reference in surely.o
  surely.o: could not read symbols: Bad value
  [1]

Wrapping redirects references only, behind the leading underscore:

  $ assemble caller .data '.long _f, ___real_f'
  $ assemble callee .text '.global _f, ___wrap_f' '_f: nop' '___wrap_f: rts'
  $ link --wrap f caller.o callee.o && elf-layout bytes out .data
  01 10 00 00 00 10 00 00

A default version answers to its plain name and to the name with one at sign. The plain twin of
another version is not written:

  $ assemble versions .text '.global new, old' 'new: nop' 'old: rts' \
  >   '.symver new, f@@V2' '.symver old, old@V1'
  $ assemble user .data '.long f, two, old' '.symver two, f@V2'
  $ link user.o versions.o && elf-layout bytes out .data
  00 10 00 00 00 10 00 00 01 10 00 00
  $ elf-tables symbols out f f@@V2 old old@V1
  f absent
  f@@V2 1000 0 GLOBAL .text
  old absent
  old@V1 1001 0 GLOBAL .text

A warning section speaks once, whether the use comes before or after it, and leaves no bytes:

  $ assemble risky '.section .gnu.warning.m' '.asciz "m is risky"' .text '.global m' 'm: rts'
  $ cp surely.o twice.o
  $ link risky.o surely.o twice.o
  surely.o:(.data+0x0): warning: m is risky
  $ link surely.o risky.o && elf-layout sections out
  surely.o:(.data+0x0): warning: m is risky
  .text 1000 1
  .data 2000 4
  $ link risky.o

An assignment that is announced but never made leaves the symbol undefined, or absent:

  $ echo 'SECTIONS { .ro : ONLY_IF_RO { m = .; unused = .; *(.data) } .rw : { *(.data) } }' > never.script
  $ vk -r -T never.script surely.o -o out && elf-tables symbols out m unused
  m 0 0 GLOBAL UNDEF
  unused absent

A shared object is refused:

  $ cp strong.o shared.o && elf-poke shared.o header - type 3
  $ link shared.o
  shared.o: could not read symbols: Invalid operation
  [1]
