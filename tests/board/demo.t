The example firmware builds with its own Makefile, and runs:

  $ make -s -C "$TESTDIR/../../examples" OUT="$PWD" run
  Hello from the RX.
  Primes: 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47

The map shows why each member of the library is there:

  $ grep -o 'libboard.a([a-z.]*)' firmware.map | sort -u
  libboard.a(print.o)
  libboard.a(serial.o)

The S-records hold the same firmware, first values of variables included:

  $ srec_cat firmware.srec -offset -0x01800000 -o firmware.bin -binary
  $ run-on-board firmware.bin
  Hello from the RX.
  Primes: 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47

So does the stripped executable:

  $ strip firmware.elf && run-on-board firmware.elf
  Hello from the RX.
  Primes: 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47
