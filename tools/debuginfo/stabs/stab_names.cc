/*
 * Turns the type code of a STABS entry into text for a listing. A constant table pairs codes with
 * names, oxl_get_stab_name searches it, and stab_type_column pads the name or falls back when
 * there is none. The table must stay sorted by type, because the search is binary.
 */
#include "tools/debuginfo/stabs/stab_names.h"

#include <algorithm>

#include "objfile/core/stab_entry.h"
#include "support/format.h"

namespace marlkit {
namespace {

struct stab_name {
  unsigned type;
  std::string_view name;
};

// In order of type.
constexpr stab_name stab_names[] = {
    {0x0a, "INDR"},   {0x14, "SETA"},    {0x16, "SETT"},  {0x18, "SETD"},   {0x1a, "SETB"},
    {0x1c, "SETV"},   {0x1e, "WARNING"}, {0x20, "GSYM"},  {0x22, "FNAME"},  {0x24, "FUN"},
    {0x26, "STSYM"},  {0x28, "LCSYM"},   {0x2a, "MAIN"},  {0x2c, "ROSYM"},  {0x2e, "BNSYM"},
    {0x30, "PC"},     {0x32, "NSYMS"},   {0x34, "NOMAP"}, {0x38, "OBJ"},    {0x3c, "OPT"},
    {0x40, "RSYM"},   {0x42, "M2C"},     {0x44, "SLINE"}, {0x46, "DSLINE"}, {0x48, "BSLINE"},
    {0x4a, "DEFD"},   {0x4c, "FLINE"},   {0x4e, "ENSYM"}, {0x50, "EHDECL"}, {0x54, "CATCH"},
    {0x60, "SSYM"},   {0x62, "ENDM"},    {0x64, "SO"},    {0x66, "OSO"},    {0x6c, "ALIAS"},
    {0x80, "LSYM"},   {0x82, "BINCL"},   {0x84, "SOL"},   {0xa0, "PSYM"},   {0xa2, "EINCL"},
    {0xa4, "ENTRY"},  {0xc0, "LBRAC"},   {0xc2, "EXCL"},  {0xc4, "SCOPE"},  {0xd0, "PATCH"},
    {0xe0, "RBRAC"},  {0xe2, "BCOMM"},   {0xe4, "ECOMM"}, {0xe8, "ECOML"},  {0xea, "WITH"},
    {0xf0, "NBTEXT"}, {0xf2, "NBDATA"},  {0xf4, "NBBSS"}, {0xf6, "NBSTS"},  {0xf8, "NBLCS"},
    {0xfe, "LENG"},
};

}  // namespace

std::optional<std::string_view> oxl_get_stab_name(unsigned type) {
  // Finds the first row whose type is not below the wanted one, which may be another code or the
  // end. For 0x31 it stops at 0x32, so the equality test gives nullopt.
  const stab_name* found = std::ranges::lower_bound(stab_names, type, {}, &stab_name::type);
  if (found == std::end(stab_names) || found->type != type)
    return std::nullopt;
  return found->name;
}

std::string stab_type_column(unsigned type) {
  if (const std::optional<std::string_view> name = oxl_get_stab_name(type))
    return format("%-6s", *name);
  // N_UNDF has no row in the table, so it gets here. A nameless 0x31 comes out as "49" and four
  // spaces.
  return type == N_UNDF ? "HdrSym" : format("%-6d", type);
}

}  // namespace marlkit
