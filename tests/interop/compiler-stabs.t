The STABS that a real compiler makes print as the declarations that they came from. The compiler's
labels are replaced by 0, for its code is not assembled. Line numbers and the constructors and
destructors that it adds are left out.

  $ declarations() {
  >   g++ -m32 -gstabs+ -w -S -x "$1" -o - - 2> /dev/null | grep '\.stab[sn]' |
  >     sed -E 's/,[._A-Za-z][^,"]*$/,0/' | qs -o a.o &&
  >   vellox -g a.o | sed 1,4d | grep -v -e '__[cd]t_' -e '/\* file'
  > }

A type's name comes in an entry after its first use, which therefore spells the type out:

  $ declarations c <<'EOF'
  > enum color { RED, GREEN = 5, BLUE };
  > struct point { short y; unsigned flag : 3; struct point *next; enum color hue; } origin;
  > typedef unsigned long long u64;
  > static union { u64 wide; const double *parts[2]; } word;
  > long long (*handler)(int);
  > EOF
  struct point /* id 1 */ origin /* 0x0 */;
  struct point { /* size 12 id 1 */
    int16 y; /* bitsize 16, bitpos 0 */
    uint32 flag; /* bitsize 3, bitpos 16 */
    struct point /* id 1 */ *next; /* bitsize 32, bitpos 32 */
    enum color hue; /* bitsize 32, bitpos 64 */
  };
  typedef int16 short int;
  typedef uint32 unsigned int;
  enum color { RED, GREEN = 5, BLUE };
  static union %anon2 { /* size 8 */
    uint64 wide; /* bitsize 64, bitpos 0 */
    double const *parts[2]:uint32; /* bitsize 64, bitpos 0 */
  } word /* 0x0 */;
  typedef uint64 u64;
  typedef uint64 long long unsigned int;
  typedef double double;
  int64 (*handler) (/* unknown */) /* 0x0 */;
  typedef int64 long long int;

The arguments of a static method are known only from its mangled name, in which a namespace cannot
be told from a struct. The compiler names a template's instance without its arguments.

  $ declarations c++ <<'EOF'
  > namespace ns { struct T { int t; }; }
  > class shape {
  >  public:
  >   virtual int area() const;
  >   static int count(const char *, ns::T &, ...);
  >   static int total;
  >  protected:
  >   bool visible;
  > };
  > class square : public shape {
  >   int side;
  >  public:
  >   int area() const;
  > };
  > template <class T> struct box { T item; T get(T other); };
  > extern square one;
  > square *all[1] = {&one};
  > box<float> boxed;
  > ns::T t;
  > EOF
  class square /* id 1 */ *all[1]:uint32 /* 0x0 */;
  class square : public shape /* id 2 */ { /* size 12 vtable class shape /* id 2 */  id 1 */
    int32 side; /* bitsize 32, bitpos 64 */
   public:
    int32 class square /* id 1 */::area (class square /* id 1 */ const *) const /* _ZNK6square4areaEv context class square /* id 1 */ voffset 0 */;
  };
  typedef class square /* id 1 */ square;
  typedef bool32 boolean;
  class shape { /* size 8 vtable self  id 2 */
   public:
    int32 (**_vptr.shape) (/* unknown */); /* bitsize 32, bitpos 0 */
    static int32 total; /* _ZN5shape5totalE */
   protected:
    boolean visible; /* bitsize 8, bitpos 32 */
   public:
    int32 class shape /* id 2 */::area (class shape /* id 2 */ const *) const /* _ZNK5shape4areaEv context class shape /* id 2 */ voffset 0 */;
    static int32 class shape /* id 2 */::count (int8 const *, class T /* id 3 */ &, ...) /* _ZN5shape5countEPKcRN2ns1TEz */;
  };
  typedef class shape /* id 2 */ shape;
  typedef int32 int;
  typedef void void;
  typedef int32 (*__vtbl_ptr_type) (/* unknown */);
  typedef boolean bool;
  class box /* id 4 */ boxed /* 0x0 */;
  class box { /* size 4 id 4 */
   public:
    float item; /* bitsize 32, bitpos 0 */
    float class box /* id 4 */::get (class box /* id 4 */ *, float) /* _ZN3boxIfE3getEf  */;
  };
  typedef class box /* id 4 */ box;
  typedef float float;
  class T /* id 3 */ t /* 0x0 */;
  class T { /* size 4 id 3 */
   public:
    int32 t; /* bitsize 32, bitpos 0 */
  };
  typedef class T /* id 3 */ T;
  struct ns { /* id 0 */
  };
