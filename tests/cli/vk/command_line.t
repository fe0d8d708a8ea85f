The linker's command line.

  $ printf '.global _start\n_start: nop\n' | qs -o a.o

Without inputs there is nothing to do, which is an error unless the version was asked for:

  $ vk
  vk: no input files
  [1]
  $ vk -V
  ZEP vk (ZEP Marlkit) 2.20.51.20100213
    Supported emulations:
     elf32rx

-v links on, --version does not:

  $ vk -v a.o -o v && ls v
  ZEP vk (ZEP Marlkit) 2.20.51.20100213
  v
  $ vk --version a.o -o w | wc -l && ls w*
  3
  ls: * (glob)
  [2]

The help text joins the spellings of an option and keeps hidden ones out:

  $ vk --help > help
  $ grep -A1 -E -e '^  (-r,|-A |--unique|-Bstatic|--no-as-needed|@FILE)' help | grep -v '^--$'
    -A ARCH, --architecture ARCH
                                Set architecture
    -r, -i, --relocatable       Generate relocatable output
    -R FILE, --just-symbols FILE
    --unique [=SECTION]         Don't merge input [SECTION | orphan] sections
    -Ur                         Build global constructor/destructor tables
    --no-as-needed              Always set DT_NEEDED for dynamic libraries mentioned on
                                  the command line
    -Bstatic, -dn, -non_shared, -static
                                Do not link against shared libraries
    @FILE                       Read options from FILE
  vk: supported targets: elf32-rx-le elf32-rx-be elf32-little elf32-big srec symbolsrec verilog tekhex binary ihex
  $ grep -c -e add-needed -e dll-verbose -e sort_common help
  0
  [1]
  $ vk --target-help | head -2
  elf32rx: 
    --build-id[=STYLE]          Generate build ID note

Long names may be shortened and may have one dash, except those that begin with "o":

  $ vk a.o --outp=one -relocat && vk a.o -omagic && echo 'a.o -o "t w o"' > args && vk @args
  $ ls one magic 't w o'
  magic
  one
  t w o
  $ vk -mips3 -m elf32rx --sysroot= -G 8 -Qy -g -O1 -assert pure-text -a archive --hash-size=31 -- a.o

Each of these is refused, and leaves no output:

  $ rm a.out
  $ while read -r options; do vk a.o $options && echo "accepted $options"; done <<'END'
  > --frobnicate
  > -Qx
  > -e
  > -z now
  > -m
  > -mfoo
  > --sysroot=/x
  > -G a.o
  > -G 8x
  > -pie
  > -rpath,dir
  > -)
  > -a foo
  > -assert foo
  > -F lib
  > -f lib
  > --sort-common=up
  > --sort-section=size
  > --section-start .text
  > --section-start =10
  > --section-start .text=10g
  > -Ttext xyz
  > --unresolved-symbols=some
  > --hash-size=0
  > --retain-symbols-file none
  > -Map no/map
  > -T none.ld
  > END
  vk: unrecognized option '--frobnicate'
  vk: use the --help option for usage information
  vk: unrecognized option '-Qx'
  vk: use the --help option for usage information
  vk: unrecognized option '-e'
  vk: use the --help option for usage information
  vk: use the --help option for usage information
  vk: missing argument to -m
  vk: unrecognised emulation mode: foo
  Supported emulations: elf32rx
  vk: this linker was not configured to use sysroots
  vk: -shared not supported
  vk: invalid number `8x'
  vk: -pie not supported
  vk: bad -rpath option
  vk: group ended before it began (--help for usage)
  vk: unrecognized -a option `foo'
  vk: unrecognized -assert option `foo'
  vk: -F may not be used without -shared
  vk: -f may not be used without -shared
  vk: invalid common section sorting option: up
  vk: invalid section sorting option: size
  vk: invalid argument to option "--section-start"
  vk: missing argument(s) to option "--section-start"
  vk: invalid hex number `10g'
  vk: invalid hex number `xyz'
  vk: bad --unresolved-symbols option: some
  vk: --hash-size needs a numeric argument
  vk: none: No such file or directory
  vk: cannot open map file no/map: No such file or directory
  vk: cannot open linker script file none.ld: No such file or directory
  [1]
  $ test ! -e a.out
  $ vk --demangle=odd; echo
  vk: unknown demangling style `odd'

Addresses are hexadecimal, and the last one for a section holds:

  $ vk a.o -Ttext 100 -Ttext=2000 && yx a.out | grep ' _start'
  00002000 T _start
  $ vk a.o -Ttext-segment=0x4000 && yx a.out | grep ' _start'
  00004000 T _start

--defsym takes sums, and no blanks:

  $ vk a.o --defsym 'x=_start+0x10-1' --defsym '$y =4K' && yx a.out | grep ' $\?[xy]$'
  vk:--defsym $y =4K: ignoring invalid character ` ' in expression
  00001000 A $y
  1000000f A x
  $ vk a.o --defsym x=
  vk:--defsym x=: syntax error
  [1]

A second list of symbols to retain is an error, and takes the place of the first:

  $ printf ' _end\t_start\n' > keep; echo _edata > other
  $ vk a.o -s --retain-symbols-file keep && yx a.out | cut -c12-
  vk: `-retain-symbols-file' overrides `-s' and `-S'
  _end
  _start
  $ vk a.o --retain-symbols-file keep --retain-symbols-file other --noinhibit-exec && yx a.out | cut -c12-
  vk: error: duplicate retain-symbols-file
  vk: `-retain-symbols-file' overrides `-s' and `-S'
  _edata

Relocatable output keeps its global symbols even under -s:

  $ printf '.global g\ng: nop\nlocal: nop\n' | qs -o l.o
  $ vk -r -s l.o && yx a.out
  00000000 T g

The copy with an executable's suffix, and its failure:

  $ vk a.o --force-exe-suffix -o prog && cmp prog prog.exe
  $ vk a.o --force-exe-suffix -o lib.DLL && ls lib.*
  lib.DLL
  $ mkdir blocked.exe && vk a.o --force-exe-suffix -o blocked
  vk: unable to open for destination of copy `blocked.exe'
  [1]

  $ vk a.o --stats
  vk: total time in link: \d+\.\d{6} (re)
  vk: data size \d+ (re)
