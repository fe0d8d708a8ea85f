Line programs and call frames written by hand. Tabs are shown as bars, and blanks at the end of a
line dropped.

  $ show() { vellox "$@" a.o 2> messages | tail -n +4 | tr '\t' '|' | sed 's/ *$//'; cat messages; }
  $ cat > common.s <<'END'
  > 	.section .debug_abbrev
  > 	.byte 0
  > 	.section .debug_INFO
  > 	.byte 7, 0, 0, 0, 2, 0, 0, 0, 0, 0, 4
  > 	.macro program range=14
  > 	.section .debug_line
  > 	.long 9f - . - 4
  > 	.byte 2, 0, 37, 0, 0, 0, 2, 1, -5, \range, 14, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 2
  > 	.ascii "inc\0\0a.c\0\0\0\0b.h\0\1\2\3\0"
  > 	.endm
  > END

The assembler adds a line program of its own to a file with entries, so they are disguised:

  $ build() { cat common.s - | tr '|' '\n' | qs -o a.o && sed -i s/debug_INFO/debug_info/ a.o; }

  $ build <<'END'
  > program
  > .byte 1, 0, 5, 2, 0, 1, 0, 0, 76, 2, 3, 3, 10, 4, 2, 5, 7, 6, 7, 8, 9, 1, 1, 10, 11, 12, 1
  > .byte 13, 1, 0x20, 15, 0, 6, 3, 'c', 0, 1, 0, 0, 0, 2, 4, 9, 0, 1, 0x12, 0, 1, 0x80, 0, 1, 1
  > 9:
  > END
  $ show -Wl | grep . | grep -v 'Opcode [2-9] has'
  Raw dump of debug contents of section .debug_line:
    Offset:                      0x0
    Length:                      96
    DWARF Version:               2
    Prologue Length:             37
    Minimum Instruction Length:  2
    Initial value of 'is_stmt':  1
    Line Base:                   -5
    Line Range:                  14
    Opcode Base:                 14
   Opcodes:
    Opcode 1 has 0 args
    Opcode 10 has 0 args
    Opcode 11 has 0 args
    Opcode 12 has 1 args
    Opcode 13 has 2 args
   The Directory Table:
    inc
   The File Name Table:
    Entry|Dir|Time|Size|Name
    1|0|0|0|a.c
    2|1|2|3|b.h
   Line Number Statements:
    Copy
    Extended opcode 2: set Address to 0x100
    Special opcode 62: advance Address by 8 to 0x108 and Line by 1 to 2
    Advance PC by 6 to 0x10e
    Advance Line by 10 to 12
    Set File Name to entry 2 in the File Name Table
    Set column to 7
    Set is_stmt to 0
    Set basic block
    Advance PC by constant 34 to 0x130
    Advance PC by fixed size amount 257 to 0x231
    Set prologue_end to true
    Set epilogue_begin to true
    Set ISA to 1
    Unknown opcode 13 with operands: 0x1, 0x20
    Special opcode 1: advance Address by 0 to 0x231 and Line by -4 to 8
    Extended opcode 3:   define new File Table entry
    Entry|Dir|Time|Size|Name
     3|1|0|0|c
    Extended opcode 4: set Discriminator to 9
    Extended opcode 18: DW_LNE_HP_push_context
    Extended opcode 128: user defined: length 1
    Extended opcode 1: End of Sequence
  $ show -WL
  Decoded dump of debug contents of section .debug_line:
  
  CU: inc/a.c:
  File name                            Line number    Starting address
  a.c                                            1                   0
  
  a.c                                            2               0x108
  
  inc/b.h:
    Set ISA to 1
    Unknown opcode 13 with operands: 0x1, 0x20
  b.h                                            8               0x231
  
  inc:
  UNKNOWN: length 2
  UNKNOWN: length 1
  UNKNOWN: length 1
  

Damaged programs:

  $ damaged() { echo "$1" | build; vellox -WL a.o > out; }
  $ damaged 'program 0 | .byte 20 | 9: | program | .byte 0, 0, 4, 3, 0, 6, 2, 1, 2, 3, 4, 5, 1 | 9:'
  vellox: Warning: The line program at offset 0x0 has a line range of 0
  vellox: Warning: badly formed extended line op encountered!
  vellox: Warning: File number 3 is not in the File Name Table
  vellox: Error: Unhandled data length: 5
  $ grep -F '?' out
  ./???:[++]
  $ damaged 'program | 9: | .long 20'; damaged '.section .debug_line | .long -1, -12, -1'
  vellox: Warning: The line info appears to be corrupt - the section is too small
  vellox: Warning: The line info appears to be corrupt - the section is too small

Call frames, as instructions and as a table:

  $ build <<'END'
  > .section .eh_frame
  > .long 20, 0 | .byte 1 | .asciz "zR" | .byte 2, 0x7c, 17, 1, 0x1b, 0x0c, 0, 4, 0x91, 1, 0, 0
  > .long 9f - . - 4, 28, 0x100 - 32, 0x40 | .byte 0
  > .byte 0x41, 0x0e, 8, 0x83, 2, 0x0a, 0x02, 4, 0x09, 3, 5, 0x14, 6, 1, 0x41, 0x0b
  > .byte 0x41, 0x0f, 1, 0x9c, 0xc3, 0x10, 6, 1, 0x50, 0x07, 0x80, 8, 0x0b, 0x30, 0 | 9:
  > .long 0
  > END
  $ show -Wf
  Contents of the .eh_frame section:
  
  00000000 00000014 00000000 CIE
    Version:               1
    Augmentation:          "zR"
    Code alignment factor: 2
    Data alignment factor: -4
    Return address column: 17
    Augmentation data:     1b
  
    DW_CFA_def_cfa: r0 ofs 4
    DW_CFA_offset: r17 at cfa-4
    DW_CFA_nop
    DW_CFA_nop
  
  00000018 0000002c 0000001c FDE cie=00000000 pc=00000100..00000140
    DW_CFA_advance_loc: 2 to 00000102
    DW_CFA_def_cfa_offset: 8
    DW_CFA_offset: r3 at cfa-8
    DW_CFA_remember_state
    DW_CFA_advance_loc1: 8 to 0000010a
    DW_CFA_register: r3 in r5
    DW_CFA_val_offset: r6 at cfa-4
    DW_CFA_advance_loc: 2 to 0000010c
    DW_CFA_restore_state
    DW_CFA_advance_loc: 2 to 0000010e
    DW_CFA_def_cfa_expression (DW_OP_call_frame_cfa)
    DW_CFA_restore: r3
    DW_CFA_expression: r6 (DW_OP_reg0)
    DW_CFA_undefined: bad register: r1024
    DW_CFA_restore_state
    DW_CFA_??? (User defined call frame op: 0x30)
  
  00000048 ZERO terminator
  
  
  $ show --dwarf=frames-interp | grep .
  Contents of the .eh_frame section:
  00000000 00000014 00000000 CIE "zR" cf=2 df=-4 ra=17
     LOC   CFA      ra
  00000000 r0+4     c-4
  00000018 0000002c 0000001c FDE cie=00000000 pc=00000100..00000140
     LOC   CFA      r3    r6    ra
  00000100 r0+4     u     u     c-4
  00000102 r0+8     c-8   u     c-4
  0000010a r0+8     r5    v-4   c-4
  0000010c r0+8     c-8   u     c-4
    DW_CFA_undefined: bad register: r1024
  Mismatched DW_CFA_restore_state
  0000010e exp      exp   c-4
  00000048 ZERO terminator

An FDE without its CIE, with an unknown instruction, and of length -12:

  $ echo '.section .debug_frame | .long -1, -12, -1, 64, 0, 1, 2 | .byte 0x17' | build
  $ show -Wf | grep .
  Contents of the .debug_frame section:
  00000000 fffffffffffffff4 00000040 FDE cie=00000000 pc=00000001..00000003
  vellox: Warning: Invalid length 0xfffffffffffffff4 in FDE at 00000000
  vellox: Warning: Invalid CIE pointer 0x000040 in FDE at 00000000
  vellox: Warning: unsupported or unknown Dwarf Call Frame Instruction number: 0x17
