The map file.

  $ qs -o a.o <<'END'
  > .section .text,"ax"
  > .global _start, _second
  > _start: .long _f
  > _second: nop
  > .section .a_rather_long_name,"a"
  > .byte 1
  > .section .junk,"a"
  > .byte 1, 2, 3
  > END
  $ printf '.section .text,"ax"\n.balign 4\n.global _f\n_f: nop\n.comm _c, 4, 4\n.balign 4\n' | qs -o f.o
  $ kb rc libf.a f.o
  $ cat > s.ld <<'END'
  > MEMORY { rom (rx) : ORIGIN = 0x1000, LENGTH = 4K
  >          ram (w!x) : ORIGIN = 0x8000, LENGTH = 256 }
  > SECTIONS {
  >   .text : { *(.text) LONG(_f + 1) . = ALIGN(16); } > rom =0xaa55
  >   .a_rather_long_name : { *(.a_*) } > ram AT> rom
  >   .bss : { *(COMMON) } > ram
  >   /DISCARD/ : { *(.junk) *(P D_1 B_1) }
  >   count = 1; count = count + 1;
  >   PROVIDE(unused = nowhere);
  > }
  > END
  $ vk -T s.ld a.o -\( libf.a -\) -Map map && grep -vE '^ [PDB](_1)? ' map
  Archive member included because of file (symbol)
  
  libf.a(f.o)                   a.o (f)
  
  Allocating common symbols
  Common symbol       size              file
  
  c                   0x4               libf.a(f.o)
  
  Discarded input sections
  
   .junk          0x0000000000000000        0x3 a.o
  
  Memory Configuration
  
  Name             Origin             Length             Attributes
  rom              0x0000000000001000 0x0000000000001000 xr
  ram              0x0000000000008000 0x0000000000000100 w !x
  *default*        0x0000000000000000 0xffffffffffffffff
  
  Linker script and memory map
  
  
  .text           0x0000000000001000       0x10
   *(.text)
   .text          0x0000000000001000        0x5 a.o
                  0x0000000000001000                start
                  0x0000000000001004                second
   *fill*         0x0000000000001005        0x3 aa55
   .text          0x0000000000001008        0x4 libf.a(f.o)
                  0x0000000000001008                f
                  0x000000000000100c        0x4 LONG 0x1009 (_f + 0x1)
                  0x0000000000001010                . = ALIGN (0x10)
  
  .a_rather_long_name
                  0x0000000000008000        0x1 load address 0x0000000000001010
   *(.a_*)
   .a_rather_long_name
                  0x0000000000008000        0x1 a.o
  
  .bss            0x0000000000008004        0x4 load address 0x0000000000001011
   *(COMMON)
   COMMON         0x0000000000008004        0x4 libf.a(f.o)
                  0x0000000000008004                c
  
  /DISCARD/
   *(.junk)
   *(P D_1 B_1)
                  0x0000000000000001                count = 0x1
                  [0x0000000000000002]                count = (count + 0x1)
                  *undef*                           PROVIDE (unused, nowhere)
  LOAD a.o
  START GROUP
  LOAD libf.a
  END GROUP
  OUTPUT(a.out elf32-rx-le)

A member that no symbol asked for, and the statements of options:

  $ vk -e 0 -M -b elf32-rx-le --whole-archive libf.a -Tdata=100 | grep -E '^(libf|TARGET|Address)'
  libf.a(f.o)                   (--whole-archive)
  TARGET(elf32-rx-le)
  Address of section .data set to 0x100

Asking for a map fails no link, and DEFINED shows there what the link saw:

  $ cat > late.ld <<'END'
  > x = 1; y = DEFINED(x) ? x : nowhere; z = DEFINED(later); later = 2;
  > PROVIDE(p = 1 / (x - 1)); PROVIDE(q = CONSTANT(none) + ADDR(.none));
  > END
  $ vk -T late.ld f.o -Map map && grep -E ' ([yz] =|PROVIDE .[pq],)' map | awk '{ print $1, $2 }'
  0x0000000000000001 y
  0x0000000000000000 z
  *undef* PROVIDE
  *undef* PROVIDE

A map that cannot be written fails the link:

  $ vk a.o f.o -Map /dev/full -o full; ls full
  vk: cannot write map file /dev/full: No space left on device
  ls: * (glob)
  [2]
  $ vk a.o f.o -M -o full > /dev/full; test ! -e full
  vk: standard output: No space left on device
