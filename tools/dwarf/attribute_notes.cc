#include "tools/dwarf/attribute_notes.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"
#include "support/format.h"
#include "tools/dwarf/names.h"

namespace marlkit::dwarf_dump {
namespace {

constexpr named_value inlinings[] = {
    {0, "(not inlined)"},
    {1, "(inlined)"},
    {2, "(declared as inline but ignored)"},
    {3, "(declared as inline and inlined)"},
};

constexpr named_value languages[] = {
    {1, "(ANSI C)"},
    {2, "(non-ANSI C)"},
    {3, "(Ada)"},
    {4, "(C++)"},
    {5, "(Cobol 74)"},
    {6, "(Cobol 85)"},
    {7, "(FORTRAN 77)"},
    {8, "(Fortran 90)"},
    {9, "(ANSI Pascal)"},
    {10, "(Modula 2)"},
    {11, "(Java)"},
    {12, "(ANSI C99)"},
    {13, "(ADA 95)"},
    {14, "(Fortran 95)"},
    {15, "(PLI)"},
    {16, "(Objective C)"},
    {17, "(Objective C++)"},
    {18, "(Unified Parallel C)"},
    {19, "(D)"},
    {20, "(Python)"},
    {0x8001, "(MIPS assembler)"},
    {0x8765, "(Unified Parallel C)"},
};

constexpr named_value encodings[] = {
    {0, "(void)"},
    {1, "(machine address)"},
    {2, "(boolean)"},
    {3, "(complex float)"},
    {4, "(float)"},
    {5, "(signed)"},
    {6, "(signed char)"},
    {7, "(unsigned)"},
    {8, "(unsigned char)"},
    {9, "(imaginary float)"},
    {10, "(packed_decimal)"},
    {11, "(numeric_string)"},
    {12, "(edited)"},
    {13, "(signed_fixed)"},
    {14, "(unsigned_fixed)"},
    {15, "(decimal float)"},
    {0x80, "(HP_float80)"},
    {0x81, "(HP_complex_float80)"},
    {0x82, "(HP_float128)"},
    {0x83, "(HP_complex_float128)"},
    {0x84, "(HP_floathpintel)"},
    {0x85, "(HP_imaginary_float80)"},
    {0x86, "(HP_imaginary_float128)"},
};

constexpr named_value accessibilities[] = {
    {1, "(public)"},
    {2, "(protected)"},
    {3, "(private)"},
};

constexpr named_value visibilities[] = {
    {1, "(local)"},
    {2, "(exported)"},
    {3, "(qualified)"},
};

constexpr named_value virtualities[] = {
    {0, "(none)"},
    {1, "(virtual)"},
    {2, "(pure_virtual)"},
};

constexpr named_value identifier_cases[] = {
    {0, "(case_sensitive)"},
    {1, "(up_case)"},
    {2, "(down_case)"},
    {3, "(case_insensitive)"},
};

constexpr named_value calling_conventions[] = {
    {1, "(normal)"},
    {2, "(program)"},
    {3, "(nocall)"},
};

constexpr named_value orderings[] = {
    {0, "(row major)"},
    {1, "(column major)"},
    {UINT64_MAX, "(undefined)"},
};

// The values that DWARF leaves to vendors.
struct vendor_range {
  uint64_t first = 1;
  uint64_t last = 0;
  const char* text = "";
};

// The texts for values without a name may show the value.
struct enumerated_attribute {
  uint64_t attribute;
  name_table names;
  const char* unknown;
  vendor_range vendor = {};
};

constexpr enumerated_attribute enumerated_attributes[] = {
    {DW_AT_inline, inlinings, "  (Unknown inline attribute value: %lx)"},
    {DW_AT_language,
     languages,
     "(Unknown: %lx)",
     {0x8000, 0xffff, "(implementation defined: %lx)"}},
    {DW_AT_encoding, encodings, "(unknown type)", {0x80, 0xff, "(user defined type)"}},
    {DW_AT_accessibility, accessibilities, "(unknown accessibility)"},
    {DW_AT_visibility, visibilities, "(unknown visibility)"},
    {DW_AT_virtuality, virtualities, "(unknown virtuality)"},
    {DW_AT_identifier_case, identifier_cases, "(unknown case)"},
    {DW_AT_calling_convention,
     calling_conventions,
     "(unknown convention)",
     {0x40, 0xff, "(user defined)"}},
    {DW_AT_ordering, orderings, ""},
};

}  // namespace

void display_enumerated_value(uint64_t attribute, uint64_t value) {
  const enumerated_attribute* choices =
      std::ranges::find(enumerated_attributes, attribute, &enumerated_attribute::attribute);
  if (choices == std::end(enumerated_attributes))
    return;
  if (const std::string_view name = find_name(choices->names, value); !name.empty())
    put(name);
  else if (value >= choices->vendor.first && value <= choices->vendor.last)
    print(choices->vendor.text, value);
  else
    print(choices->unknown, value);
}

}  // namespace marlkit::dwarf_dump
