Special values, ties (which round away from zero), and the ends of the range:

  $ qs-cases -EB -m64bit-doubles <<'EOF'
  > .data // .float 1.0, -0.0, nan, -Infinity, +inf => D_1: 3f 80 00 00 80 00 00 00 7f ff ff ff ff 80 00 00 7f 80 00 00
  > .data // .float 16777217, -16777219, 4.29496729600000000000e+09 => D_1: 4b 80 00 01 cb 80 00 02 4f 80 00 00
  > .data // .float 1e-40, 1.17549434e-38, 8e-46, 1e-46, -1e-47 => D_1: 00 01 16 c2 00 80 00 00 00 00 00 01 00 00 00 00 80 00 00 00
  > .data // .float 0.000000000000000000000000000001 => D_1: 0d a2 42 60
  > .data // .double 0.1, 5e-324, -1e-324 => D_1: 3f b9 99 99 99 99 99 9a 00 00 00 00 00 00 00 01 80 00 00 00 00 00 00 00
  > .float 1e39 => Error: cannot create floating-point number
  > .float 1e-48 => Error: cannot create floating-point number
  > .dc.x 1 => Error: bad floating literal: Unrecognized or unsupported floating point constant
  > EOF
  $ qs-cases <<'EOF'
  > fadd #-1.5, r1 // mov.l #0e2, r1 => fd 72 21 00 00 c0 bf fb 12 00 00 00 40
  > fadd #1e18446744073709551616, r1 => Error: bad floating-point constant: exponent overflow
  > EOF

A subtraction adds the negated immediate, but only an integer is negated: a floating one goes in
as it is written, and cannot be complemented at all:

  $ qs-cases <<'EOF'
  > sub #1.5, r1 // sub #-1.5, r2 // sub #1, r3 => 70 11 00 00 c0 3f 70 22 00 00 c0 bf 60 13
  > sbb #1.5, r1 => Error: sbb #1.5,r1 // Error:          ^ sbb cannot use symbolic immediates
  > EOF

Random doubles of all magnitudes come back exactly:

  $ python3 - <<'EOF'
  > import random, struct
  > random.seed(1)
  > patterns = [struct.pack("<Q", random.getrandbits(52) | random.randrange(2047) << 52) for _ in range(2000)]
  > open("expected", "wb").write(b"".join(patterns))
  > open("a.s", "w").writelines(f".double {struct.unpack('<d', p)[0]:.17e}\n" for p in patterns)
  > open("b.s", "w").write('.incbin "expected"\n')
  > EOF
  $ qs -m64bit-doubles a.s -o a.o && qs -m64bit-doubles b.s -o b.o && cmp a.o b.o
