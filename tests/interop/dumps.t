What vellox and yx print of a compiler's objects agrees with an independent reader.

  $ cat > clamp.h <<'END'
  > extern int probe(int);
  > static inline int clamp(int value, int limit) {
  >   if (__builtin_expect(value > limit, 0))
  >     return probe(limit) - probe(value);
  >   return value;
  > }
  > END
  $ cat > meter.c <<'END'
  > #include "clamp.h"
  > enum mode { idle = -1, busy = 70000 };
  > struct meter { enum mode mode; unsigned flags : 3; union { float f; char raw[4]; } u; };
  > static const char banner[] = "meter";
  > static int calls;
  > struct meter first = {busy};
  > int shared[8];
  > __attribute__((weak)) int limit = 9;
  > __attribute__((weak)) void hook(void);
  > __attribute__((noinline)) static int scale(int x) { return probe(x) * ++calls; }
  > int total(const struct meter* meters, int count) {
  >   int sum = 0;
  >   for (int i = 0; i < count; i++) {
  >     int reading = clamp(meters[i].u.raw[i & 3], limit);
  >     sum += scale(reading) + banner[i] + shared[i];
  >   }
  >   if (hook)
  >     hook();
  >   return clamp(sum, 1000);
  > }
  > END

  $ for target in i386 powerpc; do for version in 2 3; do
  >   compile="clang --target=$target-linux -c -gdwarf-$version -fcommon -fno-pic meter.c"
  >   $compile -O0 -fno-asynchronous-unwind-tables -o plain.o
  >   $compile -O2 -o optimised.o
  >   judge-dumps plain.o entries rows frames lines symbols
  >   judge-dumps optimised.o entries rows frames lines symbols locations
  > done; done

Range lists came with DWARF 3:

  $ clang --target=i386-linux -c -gdwarf-3 -O2 -fno-pic meter.c && judge-dumps meter.o ranges

A symbol is shown with its declaration, and an inlined function under its own name:

  $ yx -l meter.o | grep -E ' (total|scale)' | sed "s|$PWD/||; s/^.* //"
  scale\tmeter.c:10 (esc)
  total\tmeter.c:11 (esc)
  $ vellox -rl -j .text meter.o | grep '():' | sort -u
  clamp():
  scale():
  total():
