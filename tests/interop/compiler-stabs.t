The STABS that a real compiler makes print as the declarations that they came from. The compiler's
labels are replaced by 0, for its code is not assembled, and its own methods are left out.

  $ declarations() {
  >   g++ -m32 -gstabs+ -w -S -x "$1" -o - - 2> /dev/null | grep '\.stab[sn]' |
  >     sed -E 's/,[._A-Za-z][^,"]*$/,0/' | qs -o a.o &&
  >   vellox -g a.o 2> errors | sed -E '1,4d; s| /\* id [0-9]+ \*/||g' |
  >     grep -v -e '__[cd]t_' -e '/\* file' -e '^typedef [a-z]*[0-9]* [a-z ]*;'
  >   grep -v 'changing type size' errors || true
  > }

  $ declarations c <<'EOF'
  > enum color { RED, GREEN = 5, BLUE };
  > struct point { short y; unsigned flag : 3; struct point *next; enum color hue; } origin;
  > typedef unsigned long long u64;
  > static union { u64 wide; const double *parts[2]; } word;
  > long long (*handler)(int);
  > EOF
  struct point origin /* 0x0 */;
  struct point { /* size 12 id 1 */
    int16 y; /* bitsize 16, bitpos 0 */
    uint32 flag; /* bitsize 3, bitpos 16 */
    struct point *next; /* bitsize 32, bitpos 32 */
    enum color hue; /* bitsize 32, bitpos 64 */
  };
  enum color { RED, GREEN = 5, BLUE };
  static union %anon2 { /* size 8 */
    uint64 wide; /* bitsize 64, bitpos 0 */
    double const *parts[2]:uint32; /* bitsize 64, bitpos 0 */
  } word /* 0x0 */;
  typedef uint64 u64;
  int64 (*handler) (/* unknown */) /* 0x0 */;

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
  class square *all[1]:uint32 /* 0x0 */;
  class square : public shape { /* size 12 vtable class shape  id 1 */
    int32 side; /* bitsize 32, bitpos 64 */
   public:
    int32 class square::area (class square const *) const /* _ZNK6square4areaEv context class square voffset 0 */;
  };
  class shape { /* size 8 vtable self  id 2 */
   public:
    int32 (**_vptr.shape) (/* unknown */); /* bitsize 32, bitpos 0 */
    static int32 total; /* _ZN5shape5totalE */
   protected:
    boolean visible; /* bitsize 8, bitpos 32 */
   public:
    int32 class shape::area (class shape const *) const /* _ZNK5shape4areaEv context class shape voffset 0 */;
    static int32 class shape::count (int8 const *, class T &, ...) /* _ZN5shape5countEPKcRN2ns1TEz */;
  };
  typedef int32 (*__vtbl_ptr_type) (/* unknown */);
  class box boxed /* 0x0 */;
  class box { /* size 4 id 4 */
   public:
    float item; /* bitsize 32, bitpos 0 */
    float class box::get (class box *, float) /* _ZN3boxIfE3getEf  */;
  };
  class T t /* 0x0 */;
  class T { /* size 4 id 3 */
   public:
    int32 t; /* bitsize 32, bitpos 0 */
  };
  typedef class T T;
  struct ns {
  };
