/*
 * Parses the statements that describe symbols, declare commons or pass line numbers on. What is
 * known at once goes straight into the symbol, its library flags or its ELF fields. A .size that
 * is not yet constant and a .symver name wait in the symbol's object data, from which elf_finisher
 * takes them at the write-out. The `local` mark in that same data ties .local and .weak to a later
 * .comm, so the order of those statements matters. Most handlers read their operands first and
 * finish by demanding that the line is empty.
 */
#include "assembler/config/elf/elf_symbol_directives.h"

#include <algorithm>
#include <array>

#include "objfile/elf/constants.h"
#include "objfile/elf/file_record.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

struct symbol_type {
  // Equal spellings of one type: its name, its ELF number and its constant. Places without a
  // spelling stay empty.
  std::array<std::string_view, 3> words;
  symbol_flags flags;
  bool is_common = false;

  bool is_extension() const { return (flags & (SYMBOL_IFUNC | SYMBOL_UNIQUE)) != 0; }
};

constexpr symbol_type symbol_types[] = {
    {{"function", "2", "STT_FUNC"}, SYMBOL_FUNCTION},
    {{"object", "1", "STT_OBJECT"}, SYMBOL_OBJECT},
    {{"tls_object", "6", "STT_TLS"}, SYMBOL_OBJECT | SYMBOL_THREAD_LOCAL},
    {{"notype", "0", "STT_NOTYPE"}, 0},
    {{"common", "5", "STT_COMMON"}, SYMBOL_OBJECT, true},
    {{"gnu_indirect_function", "10", "STT_GNU_IFUNC"}, SYMBOL_FUNCTION | SYMBOL_IFUNC},
    {{"gnu_unique_object"}, SYMBOL_OBJECT | SYMBOL_UNIQUE},
};

const symbol_type* find_symbol_type(std::string_view word) {
  for (const symbol_type& type : symbol_types) {
    // The empty word must be ruled out, or it would match the unused places of gnu_unique_object.
    if (!word.empty() && std::ranges::count(type.words, word) != 0)
      return &type;
  }
  return nullptr;
}

// The quotes belong to the entries because read_common_segment compares the text with its quotes
// on.
constexpr std::string_view common_segments[] = {"\".bss\"", "\"bss\"", "\".data\"", "\"data\""};

}  // namespace

pseudo_op_rows elf_symbol_directives::rows() {
  return {
      {"comm", [this] { obj_elf_common(); }},
      {"common", [this] { obj_elf_mri_common(); }},
      {"lcomm", [this] { obj_elf_lcomm(); }},
      {"tls_common", [this] { obj_elf_tls_common(); }},
      {"local", [this] { obj_elf_local(); }},
      {"weak", [this] { obj_elf_weak(); }},
      {"internal", [this] { obj_elf_visibility(STV_INTERNAL); }},
      {"hidden", [this] { obj_elf_visibility(STV_HIDDEN); }},
      {"protected", [this] { obj_elf_visibility(STV_PROTECTED); }},
      {"size", [this] { obj_elf_size(); }},
      {"type", [this] { obj_elf_type(); }},
      {"symver", [this] { obj_elf_symver(); }},
      {"vtable_inherit", [this] { obj_elf_vtable_inherit(); }},
      {"vtable_entry", [this] { obj_elf_vtable_entry(); }},
      {"2byte", [this] { core_.data.cons(2); }},
      {"4byte", [this] { core_.data.cons(4); }},
      {"8byte", [this] { core_.data.cons(8); }},
      {"line", [this] { obj_elf_line(); }},
      {"file", [this] { obj_elf_file(); }},
      {"loc", [this] { lines_.directive_loc(); }},
      {"loc_mark_labels", [this] { lines_.directive_loc_mark_labels(); }},
  };
}

void elf_symbol_directives::add_flags(asm_symbol& symbol, symbol_flags flags) {
  symbols.get_oxlsym(symbol).flags |= flags;
}

void elf_symbol_directives::obj_elf_local() {
  bool accepted = for_each_listed_symbol([this](asm_symbol& symbol) {
    symbol.clear_external();
    // elf_common_parse reads this mark: after `.local x`, a `.comm x,16` reserves 16 bytes in bss
    // and makes no common symbol.
    symbols.get_obj(symbol).local = true;
  });
  if (accepted)
    cursor.demand_empty_rest_of_line();
}

void elf_symbol_directives::obj_elf_weak() {
  bool accepted = for_each_listed_symbol([this](asm_symbol& symbol) {
    symbols.set_weak(symbol);
    // The mark keeps a later .comm from making the symbol common, since elf_finisher reports a
    // symbol that is both weak and common.
    symbols.get_obj(symbol).local = true;
  });
  if (accepted)
    cursor.demand_empty_rest_of_line();
}

void elf_symbol_directives::obj_elf_visibility(uint8_t visibility) {
  bool accepted = for_each_listed_symbol([&](asm_symbol& symbol) {
    // The old visibility is cleared first, so the last directive wins and the other bits of
    // st_other survive.
    uint8_t& other = elf_fields(symbols, symbol).st_other;
    other = static_cast<uint8_t>((other & ~visibility_mask) | visibility);
  });
  if (accepted)
    cursor.demand_empty_rest_of_line();
}

asm_symbol* elf_symbol_directives::obj_elf_common() {
  // The callback reads what follows the size. The result can be null, which is why
  // obj_elf_tls_common tests it before adding a flag.
  return core_.commons.s_comm_internal(
      [this](asm_symbol& symbol, uint64_t size) { return elf_common_parse(symbol, size); });
}

void elf_symbol_directives::obj_elf_mri_common() {
  if (chosen.flag_mri)
    core_.commons.s_mri_common();
  else
    obj_elf_common();
}

void elf_symbol_directives::obj_elf_lcomm() {
  if (asm_symbol* symbol = core_.commons.s_lcomm())
    add_flags(*symbol, SYMBOL_OBJECT);
}

void elf_symbol_directives::obj_elf_tls_common() {
  if (asm_symbol* symbol = obj_elf_common())
    add_flags(*symbol, SYMBOL_THREAD_LOCAL);
}

// The size may be followed by an alignment in bytes, or by a quoted segment name.
bool elf_symbol_directives::elf_common_parse(asm_symbol& symbol, uint64_t size) {
  bool is_local = symbol.obj_data && symbol.obj_data->local;
  std::optional<uint64_t> alignment = 0;
  if (accept_comma_before("\"")) {
    if (!read_common_segment())
      return false;
    // With a segment name the symbol becomes common even after .local, and the alignment stays 0.
    is_local = false;
  } else if (cursor.peek() == ',') {
    // bss wants a power of two, whereas a common symbol keeps the number as it is.
    alignment = core_.commons.parse_align(is_local ? alignment_unit::bytes : alignment_unit::power);
    if (!alignment)
      return false;
  }

  if (is_local) {
    // The space is allotted in bss now, and the symbol stays out of other files' sight.
    core_.commons.bss_alloc(symbol, size, *alignment);
    symbol.clear_external();
  } else {
    // A common symbol has no address yet, so its value holds the size and st_value the alignment:
    // `.comm buf,24,8` gives 24 and 8.
    symbol.set_value(size);
    elf_fields(symbols, symbol).st_value = *alignment;
    make_common(symbol);
  }
  add_flags(symbol, SYMBOL_OBJECT);
  return true;
}

bool elf_symbol_directives::read_common_segment() {
  std::string_view rest = cursor.rest_of_line();
  // The search starts at 1 to pass the opening quote. Without a closing quote the rest of the line
  // is taken, which matches no entry and is rejected.
  size_t closing_quote = rest.find('"', 1);
  std::string_view segment =
      closing_quote == std::string_view::npos ? rest : rest.substr(0, closing_quote + 1);
  // `segment` views the text of the line, so it can still be compared and reported after the
  // cursor has moved on.
  cursor.advance(segment.size());
  if (std::ranges::count(common_segments, segment) != 0)
    return true;
  reject("bad .common segment %s", segment);
  return false;
}

std::string_view elf_symbol_directives::read_type_word() {
  // Accepts @function, %function, #function, "function" and the bare word alike.
  if (contains("\"#%@", cursor.peek()))
    cursor.advance();
  const char* start = cursor.position();
  // A number such as the 2 of STT_FUNC is no name, so its digits are read one by one.
  if (cursor.read_name().empty()) {
    while (is_digit(cursor.peek()))
      cursor.advance();
  }
  // The word is cut off before the closing quote is taken, so the quote is not part of it.
  std::string_view word(start, cursor.position());
  cursor.accept('"');
  return word;
}

void elf_symbol_directives::obj_elf_type() {
  std::optional<std::string_view> name = demand_name();
  if (!name)
    return;
  asm_symbol* symbol = &symbols.convert(symbols.find_or_make(*name));
  accept_comma();
  std::string_view word = read_type_word();

  if (const symbol_type* type = find_symbol_type(word)) {
    uint8_t osabi = elf_hooks(output).osabi;
    if (type->is_extension() && osabi != ELFOSABI_NONE && osabi != ELFOSABI_LINUX)
      diag.bad("symbol type \"%s\" is supported only by ZEP targets", word);
    // A symbol that is already common is left alone, as turn_into_common would set its value, the
    // size, to 0. The flags then go to the symbol that it returns, which may be another one.
    if (type->is_common && !symbol->is_common())
      symbol = &turn_into_common(*symbol);
    add_flags(*symbol, type->flags);
  } else {
    diag.bad("unrecognized symbol type \"%s\"", word);
  }
  cursor.demand_empty_rest_of_line();
}

asm_symbol& elf_symbol_directives::turn_into_common(asm_symbol& symbol) {
  // A volatile symbol may be given a new meaning, so its definition is no conflict. It is replaced
  // by a fresh undefined symbol instead of being changed in place.
  if (!symbol.is_volatile && has_definition(symbol)) {
    diag.bad("symbol '%s' is already defined", symbol.name);
    return symbol;
  }
  asm_symbol& common = symbol.is_volatile ? replace_by_undefined(symbol) : symbol;
  common.set_value(0);
  make_common(common);
  return common;
}

void elf_symbol_directives::obj_elf_size() {
  std::optional<std::string_view> name = demand_name();
  if (!name)
    return;
  if (!accept_comma())
    return reject("expected comma after name `%s' in .size directive", *name);
  expression size = read_expression();
  if (size.op == EXPR_ABSENT) {
    diag.bad("missing expression in .size directive");
    size = expression::constant(0);
  }

  asm_symbol& symbol = symbols.find_or_make(*name);
  // The last .size wins: a constant also discards an expression kept by an earlier one, which
  // would otherwise overwrite st_size at the write-out. Something like `.-name` may not be known
  // until addresses are settled, so it is kept for settle_size, which accepts only a difference.
  if (size.is_constant()) {
    elf_fields(symbols, symbol).st_size = static_cast<uint64_t>(size.add_number);
    if (symbol.obj_data)
      symbol.obj_data->size.reset();
  } else {
    symbols.get_obj(symbol).size = size;
  }
  cursor.demand_empty_rest_of_line();
}

void elf_symbol_directives::obj_elf_symver() {
  std::optional<std::string_view> name = demand_name();
  if (!name)
    return;
  asm_symbol& symbol = symbols.find_or_make(*name);
  if (!accept_comma())
    return reject("expected comma after name in .symver");
  std::string version;
  // "@" is no part of a name, so it is let in separately; `foo@@V2` is read whole.
  while (cursor.is_part_of_name(cursor.peek()) || cursor.peek() == '@')
    version += cursor.next();

  std::optional<std::string_view>& versioned_name = symbols.get_obj(symbol).versioned_name;
  // Repeating the same version is harmless, but a second, different one is rejected and the first
  // stays.
  if (versioned_name && *versioned_name != version)
    return reject("multiple versions [`%s'|`%s'] for symbol `%s'", version, *versioned_name, *name);
  // The finisher looks for the first "@" and cuts the name there without checking that it exists,
  // so no name without one may be stored.
  if (!contains(version, '@'))
    return reject("missing version name in `%s' for symbol `%s'", version, *name);
  // versioned_name is only a view, and `version` ends with this function, so the text needs a
  // lasting copy.
  versioned_name = symbols.save_name(version);
  cursor.demand_empty_rest_of_line();
}

void elf_symbol_directives::obj_elf_vtable_inherit() {
  cursor.accept('#');
  std::string_view child_name = cursor.read_name();
  asm_symbol* child = symbols.find(child_name);
  // The relocation is placed at the child's own position, so the child must already be defined
  // with a constant value. If it is not, the rest of the statement is still parsed, but no fixup
  // is made.
  bool is_placed = child && child->is_defined() && child->is_constant();
  if (!is_placed)
    diag.bad("expected `%s' to have already been set for .vtable_inherit", child_name);
  if (!accept_comma())
    return reject("expected comma after name in .vtable_inherit");

  cursor.accept('#');
  asm_symbol* parent = nullptr;
  // A parent of 0 means that the table has none; the absolute section's symbol stands in for it.
  if (cursor.accept('0'))
    parent = &sections.section_symbol(absolute_section());
  else if (std::optional<std::string_view> parent_name = demand_name())
    parent = &symbols.find_or_make(*parent_name);
  else
    return;
  cursor.demand_empty_rest_of_line();

  if (is_placed) {
    // The child's fragment and its offset there give the place, and the parent is the symbol
    // referred to.
    fixups.fix_new({.fragment = *child->fragment,
                    .where = static_cast<uint64_t>(child->value.add_number),
                    .code = OXL_RELOC_VTABLE_INHERIT},
                   parent, 0);
  }
}

void elf_symbol_directives::obj_elf_vtable_entry() {
  cursor.accept('#');
  std::optional<std::string_view> name = demand_name();
  if (!name)
    return;
  asm_symbol& table = symbols.find_or_make(*name);
  if (!accept_comma())
    return reject("expected comma after name in .vtable_entry");
  cursor.accept('#');
  int64_t offset = parser.get_absolute_expression();
  cursor.demand_empty_rest_of_line();
  // Unlike .vtable_inherit, this marks the current position, where the entry is used. The table
  // may still be undefined; the offset goes in as the addend.
  fixups.fix_new(
      {.fragment = *here.frag_now, .where = here.frag_now_fix(), .code = OXL_RELOC_VTABLE_ENTRY},
      &table, offset);
}

void elf_symbol_directives::obj_elf_line() {
  tracker.new_logical_line(static_cast<int32_t>(parser.get_absolute_expression()));
  cursor.demand_empty_rest_of_line();
}

// With a number in front, the name is for the DWARF line table.
void elf_symbol_directives::obj_elf_file() {
  cursor.skip_blank();
  // Only the form that starts with a quoted name sets the source file.
  if (cursor.peek() == '"')
    core_.source.s_app_file(file_directive::file);
  else
    lines_.directive_file();
}

}  // namespace marlkit::qs
