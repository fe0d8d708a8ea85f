-g prints STABS as declarations. `entries` assembles lines of "type desc value string" as the unit
a.c; `strings` does so for strings that need nothing else.

  $ entries() {
  >   { echo '100 0 0 a.c'; cat; } | sed -E 's/^(\S+) (\S+) (\S+) ?(.*)/.stabs "\4",\1,0,\2,\3/' > a.s
  >   qs a.s "$@" -o a.o && vellox -g a.o 2>&1 | grep -v -e 'file format' -e '^$' -e '^a.c:$'
  > }
  $ strings() { sed 's/^/128 0 0 /' | entries; }

Scalar types are ranges with telling bounds, or have descriptors of their own:

  $ strings <<'EOF'
  > a:t1=r1;0;127;
  > b:t2=r2;0;0;
  > c:t3=r1;4;0;
  > d:t4=r4;8;0;
  > e:t5=r5;-32768;32767;
  > f:t6=r6;0;-1;
  > long long int:t7=r7;0;-1;
  > g:t8=r8;0;01777777777777777777777;
  > h:t9=r9;01000000000000000000000;0777777777777777777777;
  > i:t10=r10;-2;0;
  > j:t11=r1;2;9;
  > k:t12=buc1;0;8;
  > l:t13=R1;12;
  > m:t14=@s16;@z;r14;0;255;
  > n:t-21
  > EOF
  Warning: changing type size from 1 to 2
  typedef int8 a;
  typedef void b;
  typedef float c;
  typedef complex double d;
  typedef int16 e;
  typedef uint32 f;
  typedef int64 long long int;
  typedef uint64 g;
  typedef int64 h;
  typedef uint16 i;
  typedef range (a):2:9 j;
  typedef uint8 k;
  typedef float96 l;
  typedef uint16 m;
  typedef bool8 logical*1;
  typedef logical*1 n;

Declarators are built from the inside out. A typedef that is used before its entry is spelled out:

  $ strings <<'EOF'
  > early:G*1
  > int:t1=r1;-2147483648;2147483647;
  > rows:G*ar1;0;9;1
  > open:Sar0;A4;A8;k1
  > text:V2=@S;ar3=r3;0;255;;1;5;1
  > call:r*f&B1
  > bits:4=@S;S1
  > member:G@xsA:,1
  > far:G2000000000=*1
  > unknown:G99
  > limit:c=i-3
  > half:c=r0.5
  > second:c=e5=eA:0,B:5,C:6,;,5
  > space:Yn0abc;
  > EOF
  int32 *early /* 0x0 */;
  typedef int32 int;
  int (*rows)[10] /* 0x0 */;
  static int const open[] /* 0x0 */;
  static int text[1:5]:uint8 /* string */ /* 0x0 */;
  register int volatile &(*call) (/* unknown */) /* 0x0 */;
  set { int }/* bitstring */ bits /* 0x0 */;
  int struct A /* id 0 */::member /* 0x0 */;
  int *far /* 0x0 */;
  <undefined> unknown /* 0x0 */;
  const int limit = -3;
  const double half = 0.5;
  const enum { A, B = 5, C } second = 5;
  struct A { /* id 0 */
  };

Ids go by first mention, and equal structs share one:

  $ strings <<'EOF'
  > int:t1=r1;-2147483648;2147483647;
  > p:G*xsnode:
  > q:Gs4a:1,0,32;;
  > r:Gs4a:1,0,32;;
  > u:Gu4a:1,0,32;;
  > node:T2=s8gone:1,0,0;next:*2,32,32;in:/1s0;,64,3;;
  > EOF
  typedef int32 int;
  struct node /* id 1 */ *p /* 0x0 */;
  struct %anon2 { /* size 4 */
    int a; /* bitsize 32, bitpos 0 */
  } q /* 0x0 */;
  struct %anon2 { /* size 4 */
    int a; /* bitsize 32, bitpos 0 */
  } r /* 0x0 */;
  union %anon3 { /* size 4 */
    int a; /* bitsize 32, bitpos 0 */
  } u /* 0x0 */;
  struct node { /* size 8 id 1 */
   /* ignore */:
    int gone; /* bitpos 0 */
   public:
    struct node /* id 1 */ *next; /* bitsize 32, bitpos 32 */
   protected:
    struct %anon4 {
    } in; /* bitsize 3, bitpos 64 */
  };

Classes, in a string that is continued in the next entry:

  $ strings <<'EOF'
  > int:t1=r1;-2147483648;2147483647;
  > void:t2=2
  > A:Tt3=s4$vf3:*2,0;;~%3;
  > B:T4=s12!2,020,3;1032,xsC<x::y>:;$vb3:*3,64;n:/21:_n;\\
  > f::#4,1,1,2;:f1;2D*-2147483646;#4,1;:f2;1A*1;3;;op$::+.f1:+x;2A?;;~%3;
  > EOF
  typedef int32 int;
  typedef void void;
  class A { /* size 4 vtable self  id 1 */
    void *_vptr$; /* bitpos 0 */
  };
  typedef class A /* id 1 */ A;
  class B : public A, private virtual struct C<x::y> /* id 0 */ /* bitpos 32 */ { /* size 12 vtable A  id 2 */
    A *_vb$A; /* bitpos 64 */
   public:
    static int n; /* _n */
    int class B /* id 2 */::f (int) volatile const /* f1 voffset 2 */;
   protected:
    int class B /* id 2 */::f (...) /* f2 context A voffset 1 */;
   public:
    static int (+) (/* unknown */) /* +x */;
  };
  struct C<x::y> { /* id 0 */
  };

Locals wait for their block's bracket and come out newest first. Lines and blocks count from the
function. A global has the address of its symbol. The last file name starts no unit.

  $ printf '.data\n.space 6\n_g: .byte 0\n' > g.s
  $ entries g.s <<'EOF'
  > 128 0 0 int:t1=r1;-2147483648;2147483647;
  > 32 0 0 g:G1
  > 36 0 256 f:f1;1
  > 160 0 8 $t:p1
  > 64 0 2 b:a1
  > 160 0 12 c:pF1
  > 68 10 0
  > 128 0 4 x:1
  > 64 0 3 y:r1
  > 192 0 4
  > 132 0 0 a.h
  > 68 20 6
  > 192 0 8
  > 224 0 10
  > 224 0 12
  > 68 21 64
  > 36 0 16
  > 100 0 512 /dir/
  > 100 0 512 b.c
  > 60 0 0 other
  > 36 0 512 h:F1=1
  > 192 1 0
  > 192 2 2
  > 128 0 4 after:1
  > 224 2 4
  > 100 0 520 c.c
  > EOF
  typedef int32 int;
  int g /* 0x6 */;
  static int f (int this /* 0x8 */, register int &b /* 0x2 */, int (*c) (/* unknown */) /* 0xc */)
  { /* 0x100 */
    /* file a.c line 10 addr 0x100 */
    { /* 0x104 */
      register int y /* 0x3 */;
      int x /* 0x4 */;
      /* file a.h line 20 addr 0x106 */
    } /* 0x10c */
  } /* 0x110 */
   a.h:
  /* file a.h line 21 addr 0x140 */
  /dir/b.c:
  void h ()
  { /* 0x200 */
    { /* 0x202 */
      void after /* 0x4 */;
    } /* 0x204 */
  } /* 0x208 */

A unit may borrow the types of a header that an earlier one described:

  $ entries <<'EOF'
  > 130 0 77 a.h
  > 128 0 0 byte:t(1,1)=r(1,1);0;255;
  > 162 0 0
  > 32 0 0 x:G(1,1)
  > 100 0 0 b.c
  > 194 0 78 a.h
  > 194 0 77 a.h
  > 32 0 0 y:G(2,1)
  > EOF
  Warning: Undefined N_EXCL: a.h
  uint8 x /* 0x0 */;
   a.h:
  typedef uint8 byte;
  b.c:
  byte y /* 0x0 */;

A global variable takes its address from the symbol of its name, if there is one:

  $ printf '%s\n' '128 0 0 int:t1=r1;0;-1;' .data '.space 4' counter: '.space 4' \
  >   '32 0 0 counter:G1' '32 0 0 absent:G1' | entries
  typedef uint32 int;
  int counter /* 0x4 */;
  int absent /* 0x0 */;

A prototype declares nothing, but the type numbers that it defines count:

  $ printf '%s\n' '36 0 0 f:P1=R1;4;;2=*1' '32 0 0 x:G2' | entries
  float *x /* 0x0 */;

A method whose type has no arguments gets them from its mangled name:

  $ stub() { echo "${2:-Foo}:T1=s1${3:-get}::##2=2;:$1;2B.;;" | strings | sed 's| /\* id [0-9]* \*/||g' |
  >   sed -n -e 's/^  void class [^:]*:://p' -e '/^Last/q' -e '/^[a-zA-Z].*[^;{/]$/p' | grep -v '{'; }
  $ for text in '' iUsPCce 3BarRT1N21 'PFic_vA3_d' Q23Out2In M3BarCFi_vO3Bar_i \
  >     t3Map3ZPCcim5Zt3Vec1Zi '_$_3Foo' __3Foox; do stub "$text"; done
  get () const /* get__C3Foo  */;
  get (int32, uint16, int8 const *, ...) const /* get__C3FooiUsPCce  */;
  get (struct Bar, struct Bar &, struct Bar, struct Bar) const /* get__C3Foo3BarRT1N21  */;
  get (void (*) (int32, int8), double [4]:int32) const /* get__C3FooPFic_vA3_d  */;
  get (struct In) const /* get__C3FooQ23Out2In  */;
  get (void class Bar:: (int32), int32 class Bar::) const /* get__C3FooM3BarCFi_vO3Bar_i  */;
  get (class Map<charconst*,-5,Vec<int> >) const /* get__C3Foot3Map3ZPCcim5Zt3Vec1Zi  */;
  get () const /* _$_3Foo  */;
  get (int64) const /* __3Foox  */;
  $ stub t3Bar1Zii 'Bar<int>'
  get (int32) const /* get__Ct3Bar1Zii  */;
  $ for text in _ZN3Foo3getEv _ZNK3Foo3getEPKcRVyz _ZN3Foo3getEPFivEPKPFvbE _ZN3Foo3getEN2ns1TESsNS0_1VIicEE
  > do stub $text; done
  get () const /* _ZN3Foo3getEv  */;
  get (int8 const *, uint64 volatile &, ...) const /* _ZNK3Foo3getEPKcRVyz  */;
  get (int32 (*) (), void (*const *) (bool8)) const /* _ZN3Foo3getEPFivEPKPFvbE  */;
  get (struct T, struct std::string, class ns::V<int, char>) const /* _ZN3Foo3getEN2ns1TESsNS0_1VIicEE  */;
  $ for text in T5 9Bar t1A1v0 N99999999_0 _Z _ZN3Foo1xE _Z1fDs _Z1fPz _Z1fOi; do stub $text; done
  bad mangled name `T5'
  bad mangled name `9Bar'
  bad mangled name `t1A1v0'
  bad mangled name `N99999999_0'
  bad mangled name `_Z'
  Demangled name is not a function
  Unrecognized demangled builtin type
  Unexpected demangled varargs
  Unrecognized demangle component 2
  $ stub i Foo 'op.x'
  No mangling for "op.x"

A bad entry ends the reading. The last sixteen entries are listed, nothing is printed, and the
status stays 0:

  $ { seq -f '68 %g 0' 20; echo '7 1 255 x:Y'; } | entries | sed -n '1,4p;$p'
  Bad stab: x:Y
  Last stabs entries before error:
  n_type n_desc n_value  string
  SLINE  6      0000000000000000 
  7      1      00000000000000ff x:Y
  $ vellox -g a.o 2> /dev/null
  
  a.o:     file format elf32-rx-le
  
  $ for text in 'a::b' 'x:G(1,3)' 'x:G(0' 'x:G-35' 'x:t-3=1' 'x:GeA:1' 'x:Gs4a:1,0' 'x:t1=r1;1;2;' \
  >     'x:G1=@s8' 'x:C1' 'x:p1' 'x:Gs4f::#1,1;:f;2A*0'; do echo "$text" | strings | head -1; done
  Bad stab: a::b
  Type file number 1 out of range
  Bad stab: (0
  Unrecognized XCOFF type -35
  Type index number -3 out of range
  Bad stab: A:1
  Bad stab: a:1,0
  Bad stab: 1;1;2;
  Bad stab: 1=@s8
  debug_record_label: not implemented
  debug_record_parameter: no current function
  Bad stab: f::#1,1;:f;2A*0
  $ for type in 192 224 226; do echo "$type 0 0" | entries | head -1; done
  N_LBRAC not within function
  debug_end_block: no current block
  debug_start_common_block: not implemented

Lesser faults only get a warning:

  $ strings <<'EOF' | grep Warning
  > $q:G1=xqa:
  > b:Gr1;0;99999999999999999999;
  > c:Gs4!1,xy0,1;d:/x1,0,1;f::#1,1;:f;2;;
  > EOF
  Warning: unknown C++ encoded name: $q:G1=xqa:
  Warning: unrecognized cross reference type: 1=xqa:
  Warning: numeric overflow: 1;0;99999999999999999999;
  Warning: unknown virtual character for baseclass: !1,xy0,1;d:/x1,0,1;f::#1,1;:f;2;;
  Warning: unknown visibility character for baseclass: !1,xy0,1;d:/x1,0,1;f::#1,1;:f;2;;
  Warning: unknown visibility character for field: d:/x1,0,1;f::#1,1;:f;2;;
  Warning: const/volatile indicator missing: f::#1,1;:f;2;;
  Warning: member function type missing: f::#1,1;:f;2;;

A header entry moves the base of the strings. An entry whose string lies outside is skipped:

  $ qs -o a.o <<'EOF'
  > .section "LC_SYMTAB.stabs"
  > .long 0, 0, 4,  0, 100, 0,  0, 0, 0,  99, 32, 0,  0, 32, 0
  > .section "LC_SYMTAB.stabstr"
  > .ascii "a.c\0x:G1"
  > EOF
  $ vellox -g a.o 2>&1 > out; tail -n +4 out
  a.o: LC_SYMTAB.stabs: stab entry 3 is corrupt, strx = 0x63, type = 32
  a.c:
  <undefined> x /* 0x0 */;

Circular types come to an end:

  $ printf '%s\n' 'x:G1=*1' 'y:G2=3' 'z:G3=2' 's:T4=5' 'v:G5=4' | strings
  debug_get_real_type: circular debug information for s
  debug_get_real_type: circular debug information for s
  <undefined> *x /* 0x0 */;
  <undefined> y /* 0x0 */;
  <undefined> z /* 0x0 */;
  <undefined>;
  <undefined> v /* 0x0 */;

So do types and blocks that are nested too deeply, and types that double with every line:

  $ printf 'x:G%s1\n' "$(printf '*%.0s' $(seq 50000))" | strings | head -1 | cut -c1-12
  Bad stab: **
  $ { echo 'x:G1'; seq 20000 | awk '{ print ":t" $1 "=*" $1 + 1 }'; } | strings
  vellox: a.o: printing debugging information failed
  $ { echo 'x:G1'; seq 60 | awk '{ print ":t" $1 "=@" $1 + 1 "," $1 + 1 }'; } | strings
  vellox: a.o: printing debugging information failed
  $ { echo '36 0 0 f:F1'; yes '192 0 0' | head -20000; yes '224 0 0' | head -20000; } | entries | grep vellox
  vellox: a.o: printing debugging information failed

Structs that differ only some way down are not each compared with all the others:

  $ seq 5000 | awk '{ print "v:Gs4p:*s4m" $1 ":-1,0,32;;,0,32;;" }' | sed 's/.*/.stabs "&",32,0,0,0/' > many.s
  $ echo '.stabs "a.c",100,0,0,0' | cat - many.s | qs -o a.o
  $ timeout 30 vellox -g a.o | grep -c 'anon10000 '
  1

A tag of a type that takes none cannot be referred to:

  $ printf '%s\n' 't:T1=r1;0;127;' 'x:G1' | strings > /dev/null; vellox -g a.o > /dev/null
  vellox: a.o: printing debugging information failed
  [1]

-e prints a line for each name, in the extended tags format:

  $ qs -o a.o <<'EOF'
  > .stabs "a.cc",100,0,0,0
  > .stabs "int:t1=r1;-2147483648;2147483647;",128,0,0,0
  > .stabs "e:T2=eA:0,B:5,;",128,0,0,0
  > .stabs "s:T3=u4p:*1,0,32;:1,32,1;;",128,0,0,0
  > .stabs "C:T4=s8!1,120,3;n:/01:_n;f::#4,1,5=5;:f;2B.;g::f1:g;1A?;;",128,0,0,0
  > .stabs "k:c=i7",128,0,0,0
  > .stabs "_x:S*1",38,0,0,0
  > .stabs "__ZN1C1nE:G1",32,0,0,0
  > .stabs "_ZN1C1nE:r1",64,0,0,0
  > .stabs "plain:f1",36,0,0,0
  > .stabs "a:p1",160,0,0,8
  > .stabs "b:P*1",64,0,0,2
  > .stabn 68,0,42,0
  > .stabs "__ZN1C1fEi:F1",36,0,0,0x100
  > .stabs "a:p1",160,0,0,8
  > .stabs "__Z3useN2ns1TE:F1",36,0,0,0x200
  > nop
  > EOF
  $ vellox -e a.o | tr '\t' '~'
  !_TAG_FILE_FORMAT~2~/extended format/
  !_TAG_FILE_SORTED~0~/0=unsorted, 1=sorted/
  !_TAG_PROGRAM_AUTHOR~Odo Marrick, Teodor V. Kall and others~//
  !_TAG_PROGRAM_NAME~vellox~/From ZEP marlkit/
  int~a.cc~0;"~kind:t~type:int32
  e~a.cc~0;"~kind:e~type:enum e { A, B = 5 }
  A~a.cc~0;"~kind:g~enum:e~value:0
  B~a.cc~0;"~kind:g~enum:e~value:5
  s~a.cc~0;"~kind:u
  p~a.cc~0;"~kind:m~type:int *|~union:s~access:public
  n~a.cc~0;"~kind:x~type:static int C::n~class:C~access:private
  f~a.cc~0;"~kind:p~type:int C::f () const~class:C
  g~a.cc~0;"~kind:p~type:static int (g) (/* unknown */)~class:C~access:protected
  C~a.cc~0;"~kind:c~type:class~inherits:public virtual union s
  k~a.cc~0;"~kind:v~type:const int~value:7
  x~a.cc~0;"~kind:v~type:int *|~file:
  n~a.cc~0;"~kind:v~type:int~class:C
  ZN1C1nE~a.cc~0;"~kind:v~type:int~register:
  plain~a.cc~42;"~kind:f~type:int plain(int a, register int *b)~file:
  f~a.cc~??;"~kind:m~type:int C::f(int)~class:C
  use~a.cc~??;"~kind:f~type:int use(ns::T)
