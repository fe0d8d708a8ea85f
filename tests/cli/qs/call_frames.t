Four-byte advances in call-frame information take their shortest form. The entries below follow a
CIE with the given augmentation and code alignment factor; the bytes shown are the instructions.

  $ advances() {
  >   qs $5 <<EOF && vellox -s -j $1 a.out | grep '^ ' | cut -c7-41 | tr -d ' \n' | sed 's/.*eeeeeeee//; s/$/\n/'
  > a: bra a
  > .space 98
  > b: .section $1
  > .long 2f-1f
  > 1: .long $([ $1 = .eh_frame ] && echo 0 || echo -1)
  > .byte 1
  > .string "$2"
  > .uleb128 $3
  > 2: .long 4f-3f
  > 3: .long 0, a, 0xeeeeeeee
  > $4
  > 4:
  > EOF
  > }
  $ advances .debug_frame '' 1 '.byte 4 ! .long 12 ! .byte 4 ! .long 64 ! .byte 4 ! .long 300 ! .byte 4 ! .long 65536'
  4c0240032c010400000100
  $ advances .debug_frame '' 1 '.byte 4 ! .long b-a'
  0264
  $ advances .eh_frame '' 2 '.byte 4 ! .long (b-a)/2 ! .byte 4 ! .long (b-a)>>1 ! .byte 4 ! .long b-a'
  72720464000000

Augmentation data is passed over, even where it looks like an advance:

  $ advances .eh_frame zR 1 '.uleb128 5 ! .byte 4 ! .long 1 ! .byte 4 ! .long 1'
  05040100000041

Nothing is touched behind an unknown augmentation, or on request:

  $ advances .eh_frame x 1 '.byte 4 ! .long 1'
  0401000000
  $ advances .eh_frame '' 1 '.byte 4 ! .long 1' --traditional-format
  0401000000
