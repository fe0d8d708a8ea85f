  $ show() { vellox "$@" | tail -n +4 | sed 's/ $/ |/'; }
  $ qs -o a.o <<'END'
  > 	.global __Z4stepi
  > 	.type __Z4stepi, @function
  > __Z4stepi:
  > 	rts
  > 	.data
  > 	.long outside - 4, __Z4stepi, outside
  > 	.ascii "Hello, RX\177"
  > 	.bss
  > 	.space 5
  > END

Headers. Only an object has its load addresses adjusted too:

  $ vellox -f a.o | tail -n +3
  architecture: rx, flags 0x00000011:
  HAS_RELOC, HAS_SYMS
  start address 0x00000000
  
  $ show -h -j P -j B_1 --adjust-vma=0x100 a.o
  Sections:
  Idx Name          Size      VMA       LMA       File off  Algn
    0 P             00000001  00000100  00000100  00000034  2**0
                    CONTENTS, ALLOC, LOAD, READONLY, CODE
    2 B_1           00000005  00000100  00000100  0000004b  2**0
                    ALLOC
  $ show -hw -b binary a.o
  Sections:
  Idx Name          Size      VMA               LMA               File off  Algn  Flags
    0 .data         0000????  00000000  00000000  00000000  2**0  CONTENTS, ALLOC, LOAD, DATA (glob)

Symbols and relocations. The stop address includes a relocation that lies at it:

  $ show -tC -j P a.o
  SYMBOL TABLE:
  00000000 l    d  P\t00000000 P (esc)
  00000000 g     F P\t00000000 step(int) (esc)
  
  
  $ show -r --stop-address=4 a.o
  RELOCATION RECORDS FOR [D_1]:
  OFFSET   TYPE              VALUE |
  00000000 R_RX_DIR32        outside+0xfffffffc
  00000004 R_RX_DIR32        __Z4stepi
  
  

A type that RX does not have is the file's fault, not the reader's, and shows as its number:

  $ cp a.o bad.o; elf-poke bad.o reloc .relaD_1 type 151
  $ vellox -r bad.o > /dev/null
  OXL: bad.o(D_1): relocation 0 has invalid type 151
  $ show -r bad.o 2> /dev/null
  RELOCATION RECORDS FOR [D_1]:
  OFFSET   TYPE              VALUE |
  00000000 151               outside+0xfffffffc
  00000004 R_RX_DIR32        __Z4stepi
  00000008 R_RX_DIR32        outside
  
  

Contents are grouped by their offset in the section:

  $ show -s a.o
  Contents of section P:
   0000 02                                   .               |
  Contents of section D_1:
   0000 00000000 00000000 00000000 48656c6c  ............Hell
   0010 6f2c2052 587f                        o, RX.          |
  $ show -sF -j D_1 --adjust-vma=0xfff0 --start-address=0xfffe --stop-address=0x10003 a.o
  Contents of section D_1:  (Starting at file offset: 0x43)
   0fffe 6c6c 6f2c20                          llo,            |

A big-endian executable keeps its code in reversed words, so the end of a section that stops inside
a word lies in the rest of that word:

  $ assemble --EB big '.global _start' '_start: .byte 1, 2, 3, 4, 5, 6'
  $ vk -EB big.o -o big && elf-poke big section .text size 6
  $ show -s -j .text big
  Contents of section .text:
   10000000 01020304 0506                        ......          |

Bytes that the file does not have are not shown:

  $ cp a.o long.o; elf-poke long.o section P size 0x7fffffff
  $ for option in -s -D; do vellox $option long.o > out; echo $? $(grep section out); done
  vellox: long.o: File truncated
  1 Contents of section D_1:
  vellox: long.o: File truncated
  1 Disassembly of section D_1: Disassembly of section B_1:

STABS entries. Each header starts new strings, also in a further section; the last string lacks its
NUL and the last entry is incomplete:

  $ cat > stabs.s <<'END'
  > 	.macro entry name, type, desc, value
  > 	.long \name
  > 	.byte \type, 0
  > 	.short \desc
  > 	.long \value
  > 	.endm
  > 	.section .stab.index
  > 	entry 1, 0, 2, 5
  > 	entry 1, 0x64, 0, 0x1234
  > 	entry 99, 0x11, 7, 0
  > 	.section .stab.index.1
  > 	entry 1, 0, 1, 4
  > 	entry 1, 0x24, 0, 0
  > 	.byte 1, 2, 3
  > END
  $ qs stabs.s -o bare.o
  $ printf '.section .stab.indexstr\n.ascii "\\0a.c\\0\\0f:F"\n' | cat stabs.s - | qs -o stabs.o
  $ show -G stabs.o | grep .
  Contents of .stab.index section:
  Symnum n_type n_othr n_desc n_value  n_strx String
  -1     HdrSym 0      2      00000005 1     |
  0      SO     0      0      00001234 1      a.c
  1      17     0      7      00000000 99     *
  Contents of .stab.index.1 section:
  Symnum n_type n_othr n_desc n_value  n_strx String
  -1     HdrSym 0      1      00000004 1     |
  0      FUN    0      0      00000000 1      f:F
  $ show -G bare.o | sort -u
  
  No .stab.indexstr section present
