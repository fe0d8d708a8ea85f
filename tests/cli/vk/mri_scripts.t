MRI linker scripts.

  $ for name in one two three 5; do printf '.section "%s","a"\n.byte 1, 2\n' $name; done | qs -o in.o
  $ link() { cat > s.mri; vk -c s.mri "$@"; }
  $ layout() { link -M in.o 2> /dev/null | grep -E '^(one|two|three|5) ' | tr -s ' '; }

Ordered sections come first; those that only have an address follow. The last mention holds:

  $ layout <<'EOF'
  > * a comment
  > CHIP 1, 2
  > ORDER two, one two ; another
  > # and a third
  > SECT three = 200H
  > sect one 0x100
  > ALIGN two, 16
  > ALIAS three, 5
  > TRUNCATE 8
  > CASE
  > END
  > EOF
  one 0x0000000000000100 0x2
  two 0x0000000000000110 0x2
  three 0x0000000000000200 0x4

BASE places the first section. With ABSOLUTE, the sections that it leaves out are not loaded:

  $ echo 'ALIAS one, three' > more.mri
  $ link <<'EOF' && srec_cat image -o - -hex-dump 2> /dev/null | cut -c1-27
  > LOAD in.o
  > NAME image
  > FORMAT S
  > BASE $4000
  > ORDER one two
  > ALIAS two, 5
  > INCLUDE more.mri
  > ABSOLUTE one
  > EOF
  00004000: 01 02 01 02      

Symbols. A star begins a comment even in the middle of a line:

  $ link in.o <<'EOF' && yx a.out && vellox -f a.out | grep start
  > PUBLIC here = 4 * 4
  > EOF
  00000004 A here
  start address 0x00000000
  $ link in.o <<'EOF' && yx a.out && vellox -f a.out | grep start
  > PUBLIC here, 0x40
  > EXTERN wanted, too
  > START here
  > EOF
  00000040 A here
           U too
           U wanted
  start address 0x00000040
  $ echo 'LIST anything at all' | link in.o | grep OUTPUT
  OUTPUT(a.out elf32-rx-le)

Mistakes:

  $ for line in 'FORMAT X' 'FORMAT IEEE' 'Order one' 'ALIGN one 4'; do echo "$line" | link in.o; done
  vk: unknown format type X
  vk: target ieee not found
  vk: unrecognised keyword in MRI style script 'Order'
  vk:s.mri:1: syntax error in MRI style script
  [1]
