Tabs are shown as bars, and the blanks that pad the raw bytes are left out:

  $ show() { vellox "$@" | grep . | tail -n +3 | tr '\t' '|' | sed -E 's/ +(\||$)/\1/g'; }

  $ qs -o a.o <<'END'
  > 	nop
  > gcc2_compiled.:
  > .alias:
  > alias:
  > 	.global _main
  > _main:	mov.l #outside + 8, r1
  > loop:	bne.b loop
  > 	bra.b alias + 1
  > 	.type table, @object
  > table:	.ascii "seventeen letters"
  > 	.section other, "ax"
  > 	bra.b .
  > END

The best symbol heads each part, and an object's branches stay within their section:

  $ vellox -d -j other a.o
  
  a.o:     file format elf32-rx-le
  
  
  Disassembly of section other:
  
  00000000 <other>:
     0:\t2e 00                         \tbra.b\t0 <other> (esc)
  $ show -dr -j P a.o
  00000000 <_main-0x1>:
     0:|03|nop
  00000001 <_main>:
     1:|fb 12 00 00 00 00|mov.l|#0, r1
  |||3: R_RX_DIR32|outside+0x8
  00000007 <loop>:
     7:|21 00|bne.b|7 <loop>
     9:|2e f9|bra.b|2 <_main+0x1>
  0000000b <table>:
     b:|73 65 76 65 6e 74 65 65 6e 20 6c 65 74 74 65 72     seventeen letter
    1b:|73                                                  s

The layouts of a line:

  $ part() { show -j P --start-address=1 --stop-address=9 "$@" a.o; }
  $ part -drw --no-show-raw-insn
  00000001 <_main>:
     1:|mov.l|#0, r1|3: R_RX_DIR32|outside+0x8
  00000007 <loop>:
     7:|bne.b|7 <loop>
  $ part -d --insn-width=4 | head -3
  00000001 <_main>:
     1:|fb 12 00 00|mov.l|#0, r1
     5:|00 00
  $ part -dF --prefix-addresses
  00000001 <_main> (File Offset: 0x35) mov.l|#0, r1
  00000007 <loop> (File Offset: 0x3b) bne.b|00000007 <loop> (File Offset: 0x3b)
  $ show -D --start-address=0xb --stop-address=0xc a.o
  0000000b <table>:
     b:|73 65 76 65 6e|add|#0x6e6576, r6, r5

Long runs of zeros are skipped in whole words, and so are the last two of a part:

  $ { head -c 10 /dev/zero; printf '\3\0\0\0'; } > zeros
  $ show -DF -b binary -m rx zeros | tail -n +2
  |... (skipping 8 zeroes, resuming at file offset: 0x8)
     8:|00|brk
     9:|00|brk
     a:|03|nop
     b:|00|brk
  |...
  $ show -Dz -b binary -m rx zeros | grep -c brk
  13

A section that stores nothing reads as zeros, whatever its size, but is no debugging information:

  $ printf '.section .debug_str, "", @nobits\nfirst: .space 3\nrest: .space 0x7fff0000\n' | qs -o empty.o
  $ show -D -j .debug_str empty.o
  00000000 <first>:
         0:|00|brk
  |...
  00000003 <rest>:
  |...
  $ vellox -Ws empty.o | tail -1
  Can't get contents for section '.debug_str'.

Without symbols addresses are plain numbers. An instruction is not completed with bytes that are
not there, nor with those that would lie past the top of the address space:

  $ printf '\x2e\xfe\xfb\x12\x01' > short
  $ show -D -b binary -m rx --adjust-vma=0x12340 short
  00012340 <.data>:
     12340:|2e fe|bra.b|0x1233e
     12342:|Address 0x0000000000012345 is out of bounds.
  $ show -D -b binary -m rx --adjust-vma=0xffffffffffffffff short | tail -1
  ffff:|Address 0x0000000000000000 is out of bounds.
  $ vellox -D -b binary short > /dev/null
  vellox: Can't disassemble for architecture UNKNOWN!
  
  [1]
  $ vellox -D -b binary -m z80 short > /dev/null
  vellox: Can't use supplied machine z80
  [1]

Branches in the top half of memory find their symbols, in either byte order:

  $ printf '.global _start\n_start: bra.w far\nnop\nfar: bsr.w _start\nlast: rts\n' > high.s
  $ echo 'SECTIONS { .text 0xfff00000 : { *(P) } }' > high.ld
  $ qs high.s -o little.o && vk -T high.ld little.o -o little
  $ show -d little | tee little.txt | grep '\.w'
  fff00000:|38 04 00|bra.w|fff00004 <far>
  fff00004:|39 fc ff|bsr.w|fff00000 <_start>
  $ qs --mbig-endian-data high.s -o big.o && vk -T high.ld --oformat elf32-rx-be big.o -o big
  $ show -d big | diff - little.txt

Told that it is little-endian, the code of a big-endian executable is taken as it is stored:

  $ show -d -EL big | sed -n 2p
  fff00000:|03|nop

Uninitialised data may be larger than the file that declares it:

  $ printf '.section .bss\n.space 200000\n' | qs -o ram.o
  $ vellox -D ram.o | grep '<'
  00000000 <.bss>:

Among many symbols, each address is named by its own, whatever the order of the questions, and
of two at one address the better name is taken, in an object and in a linked file:

  $ { for i in $(seq 40); do [ $i = 8 ] && echo s8b:; echo "s$i: nop"; done
  >   for i in $(seq 40 -1 1); do echo " bra.w s$i"; done; } | qs -o many.o
  $ vk -e 0 many.o -o many
  $ expected() { seq 40 | sed 's/^/s/'; seq 40 -1 1 | sed 's/^/s/'; }
  $ for file in many.o many; do vellox -d $file | grep -o '<s[^>]*>' | tr -d '<>' | diff - <(expected); done
