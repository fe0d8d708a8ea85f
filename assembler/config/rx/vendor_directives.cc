/*
 * Maps directive names to handlers and carries out those whose syntax or meaning is special to RX.
 * `rows` builds the table; simple rows go straight to the core directives, while the others look
 * at the operands first and then choose a core routine, an ELF routine or a complaint. Handlers
 * share the statement cursor, so each one has to leave it where the routine it calls expects to
 * begin. Section statements take the longest path: the form is recognised without moving the
 * cursor, then parameters are read, and only then is the section changed.
 */
#include "assembler/config/rx/vendor_directives.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "support/ascii.h"
#include "support/files.h"
#include "support/paths.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view unimplemented_directives[] = {
    "btglb", "call", "einsf", "fb",      "fbsym", "id",    "initsct", "insf",    "instr",
    "lbba",  "len",  "optj",  "rvector", "sb",    "sbbit", "sbsym",   "sbsym16",
};

constexpr std::pair<std::string_view, uint64_t> section_kinds[] = {
    {"CODE", SHF_ALLOC | SHF_EXECINSTR},
    {"DATA", SHF_ALLOC | SHF_WRITE},
    {"ROMDATA", SHF_ALLOC},
};

// These are compared exactly, unlike the section kinds, which match in either case.
constexpr std::string_view uninitialised_sections[] = {"B", "B_1", "B_2"};

// "ALIGN" is no kind either and gives none here, so the caller has to test for it before it calls
// a word unknown.
std::optional<uint64_t> flags_of_section_kind(std::string_view word) {
  for (auto [name, flags] : section_kinds) {
    if (equals_ignoring_case(word, name))
      return flags;
  }
  return std::nullopt;
}

// "..file", which may stand between "@" signs, is the source file's name up to its first dot.
std::string with_source_name(std::string_view name, std::string_view source) {
  constexpr std::string_view placeholder = "..file";
  // The search runs on a lowered copy, so "..FILE" matches too, but the pieces are cut from the
  // name as written. With the source "src/main.s", "@..FILE@.inc" leaves an empty `before` and
  // ".inc" after the signs are dropped, and becomes "main.inc".
  size_t start = lower_case(name).find(placeholder);
  if (start == std::string::npos)
    return std::string(name);
  std::string_view before = name.substr(0, start);
  std::string_view after = name.substr(start + placeholder.size());
  if (before.ends_with('@'))
    before.remove_suffix(1);
  if (after.starts_with('@'))
    after.remove_prefix(1);
  std::string_view base = lbasename(source);
  // Without a dot, `find` gives npos and `substr` keeps the whole base name.
  return concat({before, base.substr(0, base.find('.')), after});
}

}  // namespace

pseudo_op_rows vendor_directives::rows() {
  // The handlers capture `this`, so the table must not be used after this object is gone.
  pseudo_op_rows table = {
      {"stk", [this] { cursor.ignore_rest_of_line(); }},
      {"stack", [this] { cursor.ignore_rest_of_line(); }},
      {"byte", [this] { rx_cons(1); }},
      {"addr", [this] { rx_cons(3); }},
      {"lword", [this] { rx_cons(4); }},
      {"3byte", [this] { core_.data.cons(3); }},
      {"int", [this] { core_.data.cons(4); }},
      {"word", [this] { core_.data.cons(4); }},
      {"fixed", [this] { core_.data.float_cons(float_type::single); }},
      {"double", [this] { rx_float_cons(); }},
      core_.space.space_row("blkb", 1),
      core_.space.space_row("blkw", 2),
      core_.space.space_row("blka", 3),
      core_.space.space_row("blkf", 4),
      core_.space.space_row("blkl", 4),
      core_.space.space_row("blkd", 8),
      {"align",
       [this] { core_.space.s_align({.unit = alignment_unit::bytes, .default_amount = 2}); }},
      core_.symbols.global_row("glb"),
      {"form", [this] { core_.listing.listing_psize(); }},
      {"list", [this] { rx_list(); }},
      {"include", [this] { rx_include(); }},
      {"mrepeat", [this] { rx_rept(); }},
      {"section", [this] { rx_section(); }},
  };
  // Each handler keeps its own copy of the view, which points into a string literal and so
  // outlives the loop.
  for (std::string_view name : unimplemented_directives)
    table.push_back({name, [this, name] { rx_unimp(name); }});
  return table;
}

void vendor_directives::rx_unimp(std::string_view name) {
  diag.warn("The \".%s\" pseudo-op is not implemented\n", name);
  cursor.ignore_rest_of_line();
}

// A quoted operand is passed on with a width of 1 whatever `size` is; the size counts only for
// expressions.
void vendor_directives::rx_cons(unsigned size) {
  cursor.skip_blank();
  if (cursor.peek() == '"')
    core_.data.stringer(1, string_end::bare);
  else
    core_.data.cons(size);
}

void vendor_directives::rx_float_cons() {
  // The flag is tested when the directive is read, so the width follows the setting in force at
  // that statement.
  bool is_wide = (chosen.elf_flags & elf_flag_64bit_doubles) != 0;
  core_.data.float_cons(is_wide ? float_type::double_precision : float_type::single);
}

void vendor_directives::rx_rept() {
  // The count is an argument, so it has been read off the statement before the repeat itself
  // starts.
  core_.macros.do_repeat_with_expander(parser.get_absolute_expression(), "MREPEAT", "..MACREP");
}

void vendor_directives::rx_list() {
  constexpr std::pair<std::string_view, listing_switch> words[] = {{"ON", listing_switch::on},
                                                                   {"OFF", listing_switch::off}};
  cursor.skip_blank();
  for (auto [word, change] : words) {
    // Only a prefix is compared. "ONE" passes as ON, and the "E" is left for the check on the rest
    // of the line.
    if (starts_with_ignoring_case(cursor.rest(), word)) {
      cursor.advance(word.size());
      listing.listing_list(change);
      return cursor.demand_empty_rest_of_line();
    }
  }
  diag.warn("expecting either ON or OFF after .list");
  cursor.ignore_rest_of_line();
}

void vendor_directives::rx_include() {
  cursor.skip_blank();
  // The quoted form is left to the common handler, with the cursor still on the quote.
  if (cursor.peek() == '"')
    return core_.source.s_include();

  std::string_view line = cursor.rest_of_line();
  // The line is consumed before the name is examined, so the cursor is past it on the error paths
  // too, and before the included file takes over.
  cursor.advance(line.size());
  // For "defs.inc  " the last character kept is at 7, which gives a length of 8. If there are only
  // spaces, npos + 1 wraps to 0 and the name comes out empty.
  std::string_view written = line.substr(0, line.find_last_not_of(' ') + 1);
  if (written.empty())
    return diag.bad("no filename following .INCLUDE pseudo-op");

  std::string name = with_source_name(written, tracker.file_name(tracker.current_file()));
  // The first path that opens wins, so the order of the candidates decides between files of the
  // same name.
  for (const std::string& path : include_candidates(name)) {
    if (open_file(path, "r"))
      return core_.source.include(path);
  }
  diag.bad("unable to locate include file: %s", written);
}

std::vector<std::string> vendor_directives::include_candidates(const std::string& name) const {
  // An absolute name is tried as it stands and nowhere else.
  if (is_absolute_path(name))
    return {name};
  // A source named without a directory lies in the working directory, where the bare name points.
  std::vector<std::string> paths{
      concat({directory_part(tracker.file_name(tracker.current_file())), name})};
  for (const std::string& directory : chosen.include_dirs)
    paths.push_back(concat({directory, "/", name}));
  // The variable is taken as one directory, not as a list, and is tried last. If it is unset, it
  // adds no path.
  if (const char* directory = std::getenv("INC100"))
    paths.push_back(concat({directory, "/", name}));
  return paths;
}

// The name, if the operands are in the vendor's form: a name, a comma and bare words.
std::optional<std::string_view> vendor_directives::vendor_section_name() const {
  // Only peeks, so that when this gives none the ELF handler can read the same operands from the
  // start. "P, CODE" gives "P"; a lone "P" has no comma and gives none.
  size_t length = 0;
  while (cursor.peek(length) != ',') {
    if (ends_statement(cursor.position() + length++))
      return std::nullopt;
  }
  size_t following = length + 1;
  while (is_blank(cursor.peek(following)))
    ++following;
  // A quote or "#" after the comma begins the section flags of the ordinary ELF syntax.
  if (cursor.peek(following) == '"' || cursor.peek(following) == '#')
    return std::nullopt;
  return cursor.rest().substr(0, length);
}

std::string_view vendor_directives::read_parameter_word() {
  cursor.skip_blanks_and_tabs();
  const char* start = cursor.position();
  // The word is empty if a separator stands right at the cursor, as in ",,". The caller rejects an
  // empty word, which keeps its loop from running on without progress.
  while (!cursor.at_end_of_statement() && !contains("\t, =", cursor.peek()))
    cursor.advance();
  std::string_view word(start, cursor.position());
  cursor.skip_blanks_and_tabs();
  return word;
}

// The digit after "ALIGN" is the power of two, not the number of bytes.
std::optional<unsigned> vendor_directives::read_alignment_power() {
  cursor.accept('=');
  std::string_view value = read_parameter_word();
  // The value becomes an exponent: "4" gives 4 and so 16 bytes, "8" gives 256 bytes.
  if (value == "2" || value == "4" || value == "8")
    return static_cast<unsigned>(value.front() - '0');
  reject("unrecognised alignment value in .SECTION directive: %s", value);
  return std::nullopt;
}

std::optional<vendor_directives::section_parameters> vendor_directives::read_section_parameters() {
  section_parameters parameters;
  // Parameters may come in any order, and a later one overrides an earlier one of the same sort.
  // With none, the defaults remain: code flags and a power of 2, which is 4 bytes.
  for (accept_comma(); !cursor.at_end_of_statement(); accept_comma()) {
    std::string_view word = read_parameter_word();
    if (std::optional<uint64_t> flags = flags_of_section_kind(word)) {
      parameters.flags = *flags;
    } else if (!equals_ignoring_case(word, "ALIGN")) {
      reject("unknown parameter following .SECTION directive: %s", word);
      return std::nullopt;
    } else if (std::optional<unsigned> power = read_alignment_power()) {
      parameters.alignment_power = *power;
    } else {
      return std::nullopt;
    }
  }
  cursor.ignore_rest_of_line();
  return parameters;
}

void vendor_directives::rx_section() {
  cursor.skip_blank();
  std::optional<std::string_view> name = vendor_section_name();
  // No comma, or ELF flags after it: the common directive handles the whole statement.
  if (!name)
    return elf_sections_.obj_elf_section(section_stacking::replace);
  // The comma came first, as in ", CODE".
  if (name->empty())
    return reject("missing name");
  cursor.advance(name->size());
  std::optional<section_parameters> parameters = read_section_parameters();
  if (!parameters)
    return;

  section_request request{.name = std::string(*name), .flags = parameters->flags};
  // An existing section keeps its own attributes: its description replaces the whole request, and
  // the flags just read are dropped. The alignment below is still recorded.
  if (const section_record* existing = oxl_get_section_by_name(output, *name))
    request = describe_section(*existing);
  else if (std::ranges::count(uninitialised_sections, *name) != 0)
    request.type = SHT_NOBITS;
  record_alignment(switcher_.obj_elf_change_section(std::move(request)),
                   parameters->alignment_power);
}

}  // namespace marlkit::qs
