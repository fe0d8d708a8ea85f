  $ link() { vk -T "$TESTDIR/plain.script" -o out "$@"; }
  $ once() { assemble $1 '.section .gnu.linkonce.t.f,"ax"' '.weak f' "f: .byte $2" "${@:3}"; }
  $ group() { assemble $1 '.section .text.f,"axG",@progbits,f,comdat' '.weak f' "f: .byte $2" "${@:3}"; }

The first copy of a link-once section or of a group stays, and references go to it. The two forms
stand for each other when they define the same symbols:

  $ once once1 1; once once2 2 .data '.long f'; group group3 3; group group4 4 .data '.long f'
  $ for pair in 'once1.o once2.o' 'group3.o group4.o' 'once1.o group4.o' 'group3.o once2.o'; do
  >   link $pair && echo $(elf-layout bytes out .text) / $(elf-layout bytes out .data)
  > done
  01 / 00 10 00 00
  03 / 00 10 00 00
  01 / 00 10 00 00
  03 / 00 10 00 00
Not when one defines more symbols, or the same with another binding:

  $ group other 5 '.weak g' g:
  $ assemble strong '.section .text.f,"axG",@progbits,f,comdat' '.global f' 'f: .byte 8'
  $ for copy in other strong; do link once1.o $copy.o && elf-layout bytes out .text; done
  01 05
  01 08

All members of a group go together. A function's read-only data goes with its code:

  $ group pair 6 '.section .data.f,"awG",@progbits,f,comdat' '.byte 6'
  $ link group3.o pair.o && elf-layout sections out
  .text 1000 1
  $ once table 7 '.section .gnu.linkonce.r.f,"a"' '.byte 7'
  $ link once1.o table.o && elf-layout sections out
  .text 1000 1
  $ link table.o once1.o && elf-layout bytes out .data
  07

A reference to a label in a discarded copy is an error. From debugging information it goes to the
kept copy, if that has the same size, and else becomes zero:

  $ once stray '0, 0' .data '.long .Linside' '.section .gnu.linkonce.t.f' '.Linside:'
  $ link once1.o stray.o
  `.Linside' referenced in section `.data' of stray.o: defined in discarded section `.gnu.linkonce.t.f' of stray.o
  [1]
  $ once same 0 '.Lend:' '.section .debug_info' '.long .Lend'
  $ once longer '0, 0' '.Lend:' '.section .debug_info' '.long .Lend'
  $ link once1.o same.o longer.o && elf-layout bytes out .debug_info
  01 10 00 00 00 00 00 00

A relocatable link keeps the groups, whether the signature is a global or a local symbol:

  $ assemble local '.section .text.g,"axG",@progbits,g,comdat' 'g: rts'
  $ vk -r -x pair.o group3.o local.o -o partial.o && elf-tables groups partial.o
  f .text.f .data.f
  g .text.g
  $ link group3.o partial.o && elf-layout bytes out .text
  03 02
  $ elf-poke local.o section .group info 999 && vk -r local.o -o out 2> /dev/null
  [1]
