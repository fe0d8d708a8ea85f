The same inputs give the same bytes, whatever fresh memory holds and wherever it lies. The programs
work on the example firmware and on sources that are rich in names, strings and groups.

  $ cp -r "$TESTDIR"/../../examples/{src,lib,board.ld} .
  $ for unit in 1 2; do for n in $(seq 40); do cat <<EOF
  > .section .text.f$((n * unit)), "axG", @progbits, group$((n * unit)), comdat
  > .weak _f$((n * unit)), _absent$n
  > _f$((n * unit)): mov.l #_shared$n, r1
  > bra _f$unit
  > .comm _shared$n, $((n % 5 + unit)), 4
  > .section .rodata.str, "aMS", @progbits, 1
  > .asciz "text $((n * unit))", "$n"
  > .section orphan$((n % 7)), "aw"
  > .byte $n
  > .balign 4
  > .long _absent$n
  > EOF
  > done > unit$unit.s; done
  $ cat > build <<'EOF'
  > for source in ../src/*.s ../lib/*.s; do
  >   name=$(basename $source .s); qs --gdwarf-2 --relax $source -o $name.o -als=$name.lst --MD $name.d
  > done
  > qs --gstabs ../unit1.s -o unit1.o; qs --gstabs ../unit2.s -o unit2.o
  > qs --mbig-endian-data ../unit1.s -o big.o
  > kb rcsD lib.a print.o serial.o
  > link="vk -T ../board.ld start.o main.o vectors.o unit1.o unit2.o lib.a"
  > $link -o plain.elf -Map plain.map --cref --build-id --sort-common
  > $link -o small.elf --relax --gc-sections --print-gc-sections -q
  > vk -r unit1.o unit2.o -o both.o
  > for format in srec symbolsrec ihex; do $link --oformat $format -o image.$format; done
  > vk -S -T ../board.ld start.o main.o vectors.o lib.a --oformat tekhex -o image.tekhex
  > vk -Ttext=0 -Tdata=0x100 -e 0 serial.o --oformat binary -o image.binary
  > strip plain.elf -O verilog -o image.verilog
  > strip plain.elf -o stripped.elf; strip -g both.o -o stripped.o
  > yx -ls lib.a plain.elf; yx -nS small.elf; yx --size-sort both.o
  > vellox -xdlsWGg plain.elf small.elf both.o big.o
  > EOF
  $ run() { rm -rf out; mkdir out; (cd out; env "${@:2}" sh -e ../build > log 2>&1) || tail -3 out/log; mv out $1; }
  $ run first MALLOC_PERTURB_=1 ASAN_OPTIONS=$ASAN_OPTIONS:malloc_fill_byte=1:max_malloc_fill_size=1000000
  $ run second MALLOC_PERTURB_=165 GLIBC_TUNABLES=glibc.malloc.tcache_count=0 PADDING=$(seq -s. 999)
  $ diff -r first second; ls first | wc -l
  32
