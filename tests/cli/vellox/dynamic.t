A shared object, made by giving its types to sections that were assembled as plain data. The
symbols are a function and an undefined name, which the only relocation refers to.

  $ tr '|' '\n' <<'END' | qs -o a.so
  > nop | nop | mov.l #0x12345678, r1
  > .section names, "a" | .ascii "\0entry\0needed\0"
  > .section symbols, "a" | .long 0, 0, 0, 0, 1, 2, 6, 0x10012, 7, 0, 0, 0x10
  > .section relocations, "a" | .long 4, 0x201, 8
  > END
  $ number() { vellox -h a.so | awk -v name=$1 '$2 == name { print $1 + 1 }'; }
  $ retype() {
  >   elf-poke a.so section $1 link $2; elf-poke a.so section $1 entsize $3
  >   elf-poke a.so section $1 type $4
  > }
  $ strings=$(number names) symbols=$(number symbols)
  $ retype relocations $symbols 12 4; retype names 0 0 3; retype symbols $strings 16 11
  $ elf-poke a.so header - type 3
  $ show() { vellox "$@" a.so | grep . | tail -n +2 | tr '\t' ' ' | tr -s ' ' | sed 's/ $//'; }

  $ show -TR
  DYNAMIC SYMBOL TABLE:
  00000002 g DF P 00000006 entry
  00000000 D *UND* 00000000 needed
  DYNAMIC RELOCATION RECORDS
  OFFSET TYPE VALUE
  00000004 R_RX_DIR32 needed+0x00000008
  $ yx -D --synthetic a.so
  00000002 T entry
           U needed

The dynamic relocations are shown within a disassembly too:

  $ show -dR | tail -2
   2: fb 12 78 56 34 12 mov.l #0x12345678, r1
   4: R_RX_DIR32 needed+0x8
