Random programs print what a model predicts, in whichever way they are linked. Set SEEDS to try
more of them.

  $ parts="part0.o part1.o part2.o part3.o values.o"
  $ assemble() {
  >   for name in start.o $parts; do qs --msmall-data-limit "$@" ${name%.o}.s -o $name || return; done
  > }
  $ check() {
  >   way=$1 && shift
  >   printed=$(vk -T program.ld "$@" -o $way && run-on-board $way)
  >   [ "$printed" = $predicted ] || echo "seed $seed, $way: $printed instead of $predicted"
  > }
  $ code_size() { echo $((0x$(vellox -h $1 | awk '$2 == ".text" { print $3 }'))); }

  $ for seed in ${SEEDS:-$(seq 5)}; do
  >   predicted=$(random-program $seed)
  >   assemble
  >   check plain start.o $parts
  >   check image start.o $parts --oformat binary
  >   rm -f parts.a && kb rcs parts.a $parts
  >   check collected --gc-sections start.o parts.a
  >   vk -r $parts -o parts.o
  >   check joined start.o parts.o
  > 
  >   assemble --relax
  >   check unrelaxed start.o $parts
  >   check relaxed --relax start.o $parts
  >   vk -r $parts -o parts.o
  >   check joined-relaxed --relax --gc-sections start.o parts.o
  > 
  >   [ $(code_size collected) -lt $(code_size plain) ] || echo "seed $seed: nothing was collected"
  >   [ $(code_size relaxed) -lt $(code_size unrelaxed) ] || echo "seed $seed: nothing was relaxed"
  > done
