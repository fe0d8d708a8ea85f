The example firmware builds with its own Makefile. It runs from its flash image, which the chip
boots through the reset vector, as after a reset:

  $ make -s -C "$TESTDIR/../../examples" OUT="$PWD" run
  Hello from the RX.
  Primes: 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47

The image is the whole flash. Its last four bytes, the reset vector, hold the address of the
start-up code, which comes first:

  $ wc -c < firmware.bin
  524288
  $ od -An -tx4 -j 524284 firmware.bin
   fff80000
  $ yx firmware.elf | grep -w _start
  fff80000 T _start

The map shows why each member of the library is there:

  $ grep -o 'libboard.a([a-z.]*)' firmware.map | sort -u
  libboard.a(print.o)
  libboard.a(serial.o)

The S-records and the Intel hex hold the bytes of the image, first values of variables included:

  $ srec_cat firmware.srec -offset -0xfff80000 -o from-srec.bin -binary
  $ srec_cat firmware.hex -intel -offset -0xfff80000 -o from-hex.bin -binary
  $ cmp from-srec.bin firmware.bin && cmp from-hex.bin firmware.bin

A second later, building it all again gives the same files, the library among them:

  $ files="libboard.a firmware.elf firmware.map firmware.srec firmware.hex firmware.bin"
  $ mkdir first && cp $files first/
  $ sleep 1 && make -s -B -C "$TESTDIR/../../examples" OUT="$PWD"
  $ for file in $files; do cmp $file first/$file; done

The executable is for the debugger. The emulator's loader puts it in place and starts it at its
entry point, stripped too:

  $ strip firmware.elf && run-on-board firmware.elf
  Hello from the RX.
  Primes: 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47
