Version scripts and dynamic lists are checked, though no link here is dynamic.

  $ printf '.global _start\n_start: nop\n' | qs -o a.o
  $ versions() { echo "$1" > v.map; vk a.o --version-script v.map; }

  $ versions '
  > V_1.0 { global: f; extern "C++" { ns::g*; "h(int)" }; local; extern; local: *; }; # comment
  > V_2 { global; } V_1.0;
  > V_3 { } V_1.0 V_2;'
  $ versions '{ local: *; };' && yx a.out | grep -c ' _edata'
  1
  $ echo 'VERSION { V { global: f; }; } x = 1;' > s.ld; vk a.o -T s.ld
  $ echo '{ f; extern "Java" { g; }; }; { h*; };' > list
  $ vk a.o --dynamic-list list --dynamic-list-cpp-new --dynamic-list-cpp-typeinfo

Mistakes:

  $ while read -r text; do versions "$text" && echo accepted; done <<'END'
  > A { }; A { };
  > A { }; { };
  > A { } B;
  > A { extern "Ada" { f; }; };
  > A { local: f; g*; }; B { global: "f"; g*; extern "C++" { f; }; };
  > A { local: f; global: g; };
  > A { f; local: g; };
  > A { f };
  > END
  vk: duplicate version tag `A'
  vk: anonymous version tag cannot be combined with other version tags
  vk: unable to find version dependency `B'
  vk: unknown language `Ada' in version information
  vk: duplicate expression `f' in version information
  vk: duplicate expression `g*' in version information
  vk:v.map:1: syntax error in VERSION script
  vk:v.map:1: syntax error in VERSION script
  vk:v.map:1: syntax error in VERSION script
  [1]
  $ echo '{ };' > list; vk a.o --dynamic-list list
  vk:list:1: syntax error in dynamic list
  [1]

The names in ".exports" make a version, and the section is not linked:

  $ printf '.section .exports,"a"\n.asciz "f"\n.ascii "g"\n' | qs -o x.o
  $ vk a.o x.o --version-exports-section V && vellox -h a.out | grep -c exports
  0
  [1]
  $ echo 'A { local: g; };' > v.map; vk a.o x.o --version-script v.map --version-exports-section V
  vk: duplicate expression `g' in version information
  [1]
