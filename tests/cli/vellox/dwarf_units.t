Debugging sections written by hand. Tabs are shown as bars, and blanks at the end of a line dropped.

  $ show() { vellox "$@" 2> messages | tail -n +4 | grep . | tr '\t' '|' | sed 's/ *$//'; cat messages; }
  $ cat > common.s <<'END'
  > 	.macro unit version=2, pointer=4, abbrevs=0
  > 	.long 9f - . - 4
  > 	.short \version
  > 	.long \abbrevs
  > 	.byte \pointer
  > 	.endm
  > 	.section .debug_abbrev
  > 	.byte 1, 0x11, 1, 0x13, 0x05, 0x11, 0x01, 0, 0 ; unit: language, base address
  > 	.byte 2, 0x2e, 0, 0x40, 0x0a, 0, 0             ; function: frame base
  > 	.byte 3, 0x34, 0, 0x02, 0x16, 0, 0             ; variable: location of any form
  > 	.byte 4, 0x50, 0, 0x18, 0x11, 0x55, 0x06, 0, 0 ; unknown: import, ranges
  > 	.byte 0
  > 	.section .debug_info
  > END
  $ build() { cat common.s - | tr '|' '\n' | qs -o a.o; }

  $ build <<'END'
  > unit | .byte 1, 0x01, 0x90 | .long 0x100
  > .byte 3, 0x0a, 2, 0x91, 0x7c
  > .byte 2, 1, 0x50
  > .byte 3, 0x16, 0x0a, 2, 0x91, 0x7c
  > .byte 3, 0x06 | .long 0
  > .byte 3, 0x06 | .long 42
  > .byte 4, 0x17 | .long 0
  > .byte 4, 0x70 | .long 32
  > .byte 0, 0, 0 | 9:
  > .section .debug_loc
  > .long 1, 5 | .short 3 | .byte 0x50, 0x93, 4
  > .long -1, 0x2000, 7, 7 | .short 1 | .byte 5
  > .long 0, 0 | .byte 0, 0 | .long 1, 2 | .short 9
  > .section .debug_ranges
  > .long 4, 2, -1, 0x1000, 1, 2, 0, 0, 8, 9, 10
  > END

The frame base is known from its attribute on, and zeros after the last unit are padding:

  $ show -Wi a.o
  Contents of the .debug_info section:
    Compilation Unit @ offset 0x0:
     Length:        0x37 (32-bit)
     Version:       2
     Abbrev Offset: 0
     Pointer Size:  4
   <0><b>: Abbrev Number: 1 (DW_TAG_compile_unit)
      < c>   DW_AT_language    : 36865|(implementation defined: 9001)
      < e>   DW_AT_low_pc      : 0x100|
   <1><12>: Abbrev Number: 3 (DW_TAG_variable)
      <13>   DW_AT_location    : DW_FORM_block1 2 byte block: 91 7c |(DW_OP_fbreg: -4) [without DW_AT_frame_base]
   <1><17>: Abbrev Number: 2 (DW_TAG_subprogram)
      <18>   DW_AT_frame_base  : 1 byte block: 50 |(DW_OP_reg0)
   <1><1a>: Abbrev Number: 3 (DW_TAG_variable)
      <1b>   DW_AT_location    : DW_FORM_indirect DW_FORM_block1 2 byte block: 91 7c |(DW_OP_fbreg: -4)
   <1><20>: Abbrev Number: 3 (DW_TAG_variable)
      <21>   DW_AT_location    : DW_FORM_data4 0x0|(location list)
   <1><26>: Abbrev Number: 3 (DW_TAG_variable)
      <27>   DW_AT_location    : DW_FORM_data4 0x2a|(location list)
   <1><2c>: Abbrev Number: 4 (Unknown TAG value: 50)
      <2d>   DW_AT_import      : <0x17>|[Abbrev Number: 2 (DW_TAG_subprogram)]
      <2e>   DW_AT_ranges      : 0x0|
   <1><32>: Abbrev Number: 4 (Unknown TAG value: 50)
      <33>   DW_AT_import      : <0x70>|
      <34>   DW_AT_ranges      : 0x20|
  vellox: Warning: Offset 70 used as value for DW_AT_import attribute of DIE at offset 33 is too big.
  $ show --dwarf=bogus,abbrev a.o | sed -n '1,6p; $p'
  Contents of the .debug_abbrev section:
    Number TAG
     1      DW_TAG_compile_unit    [has children]
      DW_AT_language     DW_FORM_data2
      DW_AT_low_pc       DW_FORM_addr
     2      DW_TAG_subprogram    [no children]
  vellox: Warning: Unrecognized debug option 'bogus,abbrev'

Lists are relative to their unit and end with their section. A file without units before it makes
no difference:

  $ printf '.section .debug_ranges\n.long 0\n' | qs -o lists.o
  $ show -WoR lists.o a.o | tail -n +2
  Contents of the .debug_loc section:
      Offset   Begin    End      Expression
      00000000 00000101 00000105 (DW_OP_reg0; DW_OP_piece: 4)
      00000000 ffffffff 00002000 (base address)
      00000000 00002007 00002007 ((Unknown location op)) (start == end)
      00000000 <End of list>
      0000002a
  Contents of the .debug_ranges section:
      Offset   Begin    End
      00000000 00000104 00000102 (start > end)
      00000000 ffffffff 00001000 (base address)
      00000000 00001001 00001002
      00000000 <End of list>
      00000020 00000108 00000109
  vellox: Warning: Unable to load/parse the .debug_info section, so cannot interpret the .debug_ranges section.
  vellox: Warning: There is a hole [0x28 - 0x2a] in .debug_loc section.
  vellox: Warning: Location list starting at offset 0x2a is not terminated.

Each kind of operand of an expression:

  $ build <<'END'
  > unit | .byte 3, 0x0a, 9f - . - 1
  > .byte 0x03, 1, 2, 3, 4, 0x09, -2, 0x0a, -1, -1, 0x0f, 1, 0, 0, 0, -1, -1, -1, -1, 0x3f
  > .byte 0x72, 0x7f, 0x92, 0x80, 1, 0x40, 0x98, 16, 0, 0x9d, 3, 5, 0x9e, 2, 10, 11
  > .byte 0xf1, 0x1a, -1, -1, 0xe7, 0x06
  > 9:
  > END
  $ show -Wi a.o | tail -1 | cut -d'|' -f2 | sed 's/ *; /\n/g'
  (DW_OP_addr: 4030201
  DW_OP_const1s: -2
  DW_OP_const2u: 65535
  DW_OP_const8s: 1 4294967295
  DW_OP_lit15
  DW_OP_breg2: -1
  DW_OP_bregx: 128 -64
  DW_OP_call2: <10>
  DW_OP_bit_piece: size: 3 offset: 5
  DW_OP_implicit_value 2 byte block: a b
  DW_OP_GNU_encoded_addr: fmt:1a addr:00000033
  (User defined location op))

Every section of units is dumped with its own bytes:

  $ build <<'END'
  > unit | .byte 2, 0 | 9:
  > .section .gnu.linkonce.wi.x | .long -1, 13, 0 | .short 3 | .long 0, 0 | .byte 4, 2, 0
  > .section .debug_types | unit | .byte 1, 2, 3, 4, 5, 6, 7, 8 | .long 23 | 9:
  > END
  $ show -Wi a.o | grep -E 'Contents|Length|Number|Sig|Type'
  Contents of the .debug_info section:
     Length:        0x9 (32-bit)
   <0><b>: Abbrev Number: 2 (DW_TAG_subprogram)
  Contents of the .debug_info section:
     Length:        0xd (64-bit)
   <0><17>: Abbrev Number: 2 (DW_TAG_subprogram)
  Contents of the .debug_types section:
     Length:        0x13 (32-bit)
     Signature:     0102030405060708
     Type Offset:   0x17

Damage is reported, and never changes the status:

  $ damaged() { echo "$1" | build; vellox ${2:--Wi} a.o > /dev/null; }
  $ damaged 'unit 4 | 9: | unit 2, 4, 99 | .byte 7 | 9:'
  vellox: Warning: CU at offset 0 contains corrupt or unsupported version number: 4.
  vellox: Warning: Debug info is corrupted, abbrev offset (63) is larger than abbrev section size (21)
  vellox: Warning: DIE at offset 16 refers to abbreviation number 7 which does not exist
  $ damaged '.long -1, -12, -1 | .space 20'
  vellox: Warning: Debug info is corrupted, length of CU at 0 extends beyond end of section (length = fffffffffffffff4)
  $ damaged '.long -1, -12, -1' -Wio; damaged '.long -16' -Wio
  vellox: Warning: Corrupt unit length (fffffffffffffff4) found in section .debug_info
  vellox: Warning: Reserved length value (fffffff0) found in section .debug_info
  $ damaged 'unit 2, 5 | .byte 1 | .space 20 | 9:'
  vellox: Error: Unhandled data length: 5
  $ damaged 'unit | .byte 3 | .fill 1000000, 1, 0x16 | .byte 0x18 | 9:'
  vellox: Warning: Unrecognized form: 24
  $ damaged 'unit | .byte 3, 0x0e | .long 5 | 9: | .section .debug_str | .ascii "ab"'
  vellox: Warning: DW_FORM_strp offset too big: 5
  $ damaged 'unit | .byte 0, 0, 0, 0, 2, 0 | 9:'
  vellox: Warning: Bogus end-of-siblings marker detected at offset b in .debug_info section
  vellox: Warning: Bogus end-of-siblings marker detected at offset c in .debug_info section
  vellox: Warning: Bogus end-of-siblings marker detected at offset d in .debug_info section
  vellox: Warning: Further warnings about bogus end-of-sibling markers suppressed

The smaller sections. The last set of addresses, and of names, claims a length of -12:

  $ build <<'END'
  > unit | 9:
  > .section .debug_aranges
  > .long 28 | .short 2 | .long 0 | .byte 4, 0 | .long 0, 0x100, 0x20, 0, 0
  > .long -1, -12, -1 | .short 4 | .long 1, 0
  > .section .debug_pubnames
  > .long 20 | .short 2 | .long 0, 11, 0x1b | .asciz "f" | .long 0
  > .long 2 | .short 4 | .long -1, -12, -1
  > .section .debug_str | .ascii "0123456789abcdefg\177\200\0"
  > .section .debug_macinfo
  > .byte 3, 0, 1, 1, 2 | .asciz "A 1" | .byte 0, 2, 3, 'A', 0, 4, 255, 7, 'x'
  > END
  $ show -Wrpsm a.o | grep -v 'CU header'
  Contents of the .debug_aranges section:
    Length:                   28
    Version:                  2
    Offset into .debug_info:  0x0
    Pointer Size:             4
    Segment Size:             0
      Address    Length
      00000100 00000020
      00000000 00000000
  Contents of the .debug_pubnames section:
    Length:                              20
    Version:                             2
    Offset into .debug_info section:     0x0
    Size of area in .debug_info section: 11
      Offset|Name
      1b    |f
  Contents of the .debug_str section:
    0x00000000 30313233 34353637 38396162 63646566 0123456789abcdef
    0x00000010 677f8000                            g\x7f.. (esc)
  Contents of the .debug_macinfo section:
   DW_MACINFO_start_file - lineno: 0 filenum: 1
   DW_MACINFO_define - lineno : 2 macro : A 1
   DW_MACINFO_undef - lineno : 3 macro : A
   DW_MACINFO_end_file
   DW_MACINFO_vendor_ext - constant : 7 string : x
  vellox: Warning: Only DWARF 2 and 3 aranges are currently supported.
  vellox: Warning: Only DWARF 2 and 3 pubnames are currently supported
  $ head -1 messages
  vellox: Warning: .debug_info offset of 0x1 in .debug_aranges section does not point to a CU header.
