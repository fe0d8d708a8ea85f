/*
 * Turns the operands of data directives into section contents. Each handler listed by rows() reads
 * operands off the shared cursor, passes the values on and then finishes the statement. Integers,
 * LEB128 values and the output of float_cons go through emitter_, which copes with the absolute
 * section, while string characters, float fills and incbin bytes go straight to the section table.
 * Floats become bytes by way of read_float, which picks either hex_float or the target's md_atof.
 * An incbin file is looked up, measured and then read directly into fragment storage.
 */
#include "assembler/directives/data_directives.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "assembler/expr/ieee_float.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

constexpr unsigned rva_size = 4;

// 0 for a letter that names no type.
size_t size_of_float(char type) {
  // Both cases of a letter count: 'F' and 's' give 4 bytes, 'R' gives 8 and 'P' gives 12.
  if (contains("fs", to_lower(type)))
    return 4;
  if (contains("dr", to_lower(type)))
    return 8;
  return contains("xp", to_lower(type)) ? 12 : 0;
}

// On some platforms fopen succeeds on a directory and only the reading fails. A directory
// therefore counts as not found, and the search in open_binary can go on.
unique_file open_unless_directory(const std::string& path) {
  return is_directory(path) ? nullptr : open_file(path, "rb");
}

struct binary_file {
  unique_file stream;
  std::string path;  // the one that opened
};

// The name as it stands, else in the first include directory that has it.
std::optional<binary_file> open_binary(const std::string& name,
                                       const std::vector<std::string>& include_dirs) {
  if (unique_file stream = open_unless_directory(name))
    return binary_file{std::move(stream), name};
  // With the directories "a" and "b", the name "x.bin" is tried as "x.bin", "a/x.bin" and
  // "b/x.bin", in that order.
  for (const std::string& directory : include_dirs) {
    std::string candidate = concat({directory, "/", name});
    if (unique_file stream = open_unless_directory(candidate))
      return binary_file{std::move(stream), std::move(candidate)};
  }
  return std::nullopt;
}

}  // namespace

pseudo_op_rows data_directives::rows() {
  // The size is captured by value because the handler runs after this parameter is gone.
  auto integers = [this](unsigned size) { return [this, size] { cons(size); }; };
  auto floats = [this](float_type type) { return [this, type] { float_cons(type); }; };
  auto strings = [this](unsigned size) {
    return [this, size] { stringer(size, string_end::nul); };
  };
  // The width of dc.a is worked out when this list is built, so output.arch must be set by then;
  // 64 address bits give 8 bytes.
  return {
      {"dc.a", integers(static_cast<unsigned>(output.arch->bits_per_address) / 8)},
      {"dc.b", integers(1), address_need::any},
      {"dc", integers(2)},
      {"dc.w", integers(2)},
      {"hword", integers(2)},
      {"short", integers(2)},
      {"dc.l", integers(4)},
      {"long", integers(4)},
      {"quad", integers(8)},
      {"octa", integers(16)},
      {"rva", [this] { s_rva(); }},
      {"uleb128", [this] { s_leb128(leb128_kind::uleb128); }},
      {"sleb128", [this] { s_leb128(leb128_kind::sleb128); }},
      {"dc.s", floats(float_type::single)},
      {"float", floats(float_type::single)},
      {"single", floats(float_type::single)},
      {"dc.d", floats(float_type::double_precision)},
      {"dc.x", floats(float_type::extended)},
      {"dcb.s", [this] { s_float_space(float_type::single); }},
      {"dcb.d", [this] { s_float_space(float_type::double_precision); }},
      {"dcb.x", [this] { s_float_space(float_type::extended); }},
      {"ascii", [this] { stringer(1, string_end::bare); }},
      {"asciz", strings(1)},
      {"string", strings(1)},
      {"string8", strings(1)},
      {"string16", strings(2)},
      {"string32", strings(4)},
      {"string64", strings(8)},
      {"incbin", [this] { s_incbin(); }},
  };
}

// An empty operand list emits nothing and is no error. The count matters for single bytes alone:
// three operands in MRI mode make an odd number, which note_byte_count records for a later
// statement.
void data_directives::cons(unsigned size) {
  size_t count = 0;
  if (!cursor.is_it_end_of_statement()) {
    do {
      emitter_.emit_expr(read_expression(), size);
      ++count;
    } while (cursor.accept(','));
  }
  if (size == 1)
    note_byte_count(count);
  end_operands();
}

void data_directives::s_rva() {
  if (!cursor.is_it_end_of_statement()) {
    do {
      expression value = read_expression();
      if (value.op != EXPR_SYMBOL)
        diag.fatal("rva without symbol");
      // Only the operator changes, while the symbol and its addend stay. In an ordinary section
      // emit_expr then sees neither a constant nor a bignum and leaves the four bytes to a fixup.
      value.op = EXPR_SYMBOL_RVA;
      emitter_.emit_expr(value, rva_size);
    } while (cursor.accept(','));
  }
  end_operands();
}

// Unlike cons, this reads an operand before it looks for the end of the statement. An absent one
// still reaches emit_leb128_expr, where it becomes 0 with a warning.
void data_directives::s_leb128(leb128_kind kind) {
  do {
    emitter_.emit_leb128_expr(read_expression(), kind);
  } while (cursor.accept(','));
  cursor.demand_empty_rest_of_line();
}

void data_directives::float_cons(float_type type) {
  if (!cursor.is_it_end_of_statement()) {
    do {
      std::optional<byte_vector> bytes = read_float(type);
      // read_float has already reported, so the rest is dropped without a second message. Values
      // before the bad one stay emitted.
      if (!bytes)
        return cursor.ignore_rest_of_line();
      emitter_.emit_bytes(*bytes);
    } while (accept_comma());
  }
  cursor.demand_empty_rest_of_line();
}

// Stores the bytes of one value in a fill fragment that repeats them. The value is read even if
// the count is zero or negative, so its errors still show, but then nothing is emitted.
void data_directives::s_float_space(float_type type) {
  int64_t count = parser.get_absolute_expression();
  if (!accept_comma())
    return reject("missing value");
  std::optional<byte_vector> bytes = read_float(type);
  if (!bytes)
    return cursor.ignore_rest_of_line();

  // The absolute section holds no bytes, so only its offset moves: three 8-byte values add 24.
  if (count > 0 && here.in_absolute_section()) {
    here.abs_section_offset += static_cast<uint64_t>(count) * bytes->size();
  } else if (count > 0) {
    std::ranges::copy(*bytes, sections.frag_var({.kind = FRAG_FILL,
                                                 .max_chars = bytes->size(),
                                                 .var_size = static_cast<uint16_t>(bytes->size()),
                                                 .repeat_count = count}));
  }
  end_operands();
}

// None after a report.
std::optional<byte_vector> data_directives::read_float(float_type type) {
  cursor.skip_blank();
  // A prefix such as "0f" adds nothing to what the directive says.
  if (cursor.peek() == '0' && is_alpha(cursor.peek(1)))
    cursor.advance(2);
  // A colon introduces the bits of the value in hex, as in "0f:3f800000". Without one the target's
  // own routine converts the literal.
  if (cursor.accept(':'))
    return hex_float(static_cast<char>(type));
  std::optional<byte_vector> bytes =
      md_atof(static_cast<char>(type), cursor, chosen.data_order(), diag);
  if (!bytes)
    diag.bad("bad floating literal: %s", tr(unsupported_float_message));
  return bytes;
}

// The bytes of the value itself, most significant first; those left out are zero.
std::optional<byte_vector> data_directives::hex_float(char type) {
  // The size fixes how many digits fit, two to a byte. For a single, ":3f8" gives 3f 80 00 00,
  // which is 1.0 and ends up as 00 00 80 3f on a little-endian target.
  byte_vector bytes(size_of_float(type));
  if (bytes.empty()) {
    diag.bad("unknown floating type type '%c'", type);
    return std::nullopt;
  }
  for (size_t digits = 0; is_hex_digit(cursor.peek()) || cursor.peek() == '_';) {
    if (cursor.accept('_'))
      continue;
    // The test comes before the write, so the ninth digit of a single stops here instead of
    // landing past the end of the vector.
    if (digits / 2 == bytes.size()) {
      diag.warn("floating point constant too large");
      return std::nullopt;
    }
    // The first digit of each pair fills the high half of its byte and the second the low half.
    bytes[digits / 2] |= static_cast<uint8_t>(hex_value(cursor.next()) << (digits % 2 ? 0 : 4));
    ++digits;
  }
  if (!chosen.target_big_endian)
    std::ranges::reverse(bytes);
  return bytes;
}

// Each byte of the text becomes one character of the given size, without decoding multi-byte
// characters: "ab" takes 4 bytes at size 2.
void data_directives::append_characters(std::string_view text, unsigned character_size) {
  if (character_size == 1)
    return sections.append_bytes(as_bytes(text));
  for (uint8_t code : as_bytes(text))
    sections.append_number(code, character_size);
}

// Quoted strings and <nn> codes may be mixed freely. A comma is merely stepped over by the second
// condition in the loop, so "ab"<10>"c" works without any.
void data_directives::stringer(unsigned character_size, string_end end) {
  if (here.in_absolute_section())
    return reject("strings must be placed into a section");

  for (cursor.skip_blank(); contains("\",<", cursor.peek()); cursor.skip_blank()) {
    if (cursor.peek() == '"') {
      std::string text = cursor.demand_copy_string().value_or("");
      // The emitter must see the text before the NUL is added, since it may pass it to the listing
      // as a file name.
      emitter_.string_emitted(text);
      if (end == string_end::nul)
        text += '\0';
      append_characters(text, character_size);
    } else if (cursor.next() == '<') {
      // A bracketed code is a single character, so no NUL follows it even under asciz.
      sections.append_number(static_cast<uint8_t>(parser.get_single_number()), character_size);
      if (!cursor.accept('>'))
        diag.bad("expected <nn>");
    }
  }
  cursor.demand_empty_rest_of_line();
}

void data_directives::s_incbin() {
  std::optional<std::string> path = cursor.demand_copy_C_string();
  if (!path)
    return;
  file_range range;
  if (accept_comma()) {
    range.skip = parser.get_absolute_expression();
    if (accept_comma())
      range.count = parser.get_absolute_expression();
  }
  // An empty optional does not compare equal to 0, so a missing count passes both tests and later
  // means the rest of the file.
  if (range.count == 0)
    diag.warn(".incbin count zero, ignoring `%s'", *path);
  cursor.demand_empty_rest_of_line();
  if (range.count == 0)
    return;

  const std::optional<binary_file> file = open_binary(*path, chosen.include_dirs);
  if (!file)
    return diag.bad("file not found: %s", *path);
  // From here on the path is the one that opened, perhaps inside an include directory, so the
  // check and the dependency both name the real file.
  input.refuse_to_read_written_file(file->path);
  dependencies.register_dependency(file->path);
  include_range(file->stream.get(), file->path, range);
}

void data_directives::include_range(FILE* file, const std::string& path, file_range range) {
  if (fseeko(file, 0, SEEK_END) != 0)
    return diag.bad("seek to end of .incbin file failed `%s'", path);
  int64_t size = ftello(file);
  // Without a count the rest of the file is taken: size 100 and skip 20 give 80, while skip 120
  // gives -20 and is refused below. The subtraction is unsigned because an extreme skip could
  // overflow a signed one.
  int64_t count = range.count.value_or(
      static_cast<int64_t>(static_cast<uint64_t>(size) - static_cast<uint64_t>(range.skip)));
  // The order matters: once skip and size are known not to be negative, size - skip cannot
  // overflow, whereas skip + count could.
  if (range.skip < 0 || count < 0 || size < 0 || count > size - range.skip)
    return diag.bad("skip (%ld) or count (%ld) invalid for file size (%ld)", range.skip, count,
                    size);
  if (fseeko(file, range.skip, SEEK_SET) != 0)
    return diag.bad("could not skip to %ld in file `%s'", range.skip, path);

  auto wanted = static_cast<size_t>(count);
  size_t read = std::fread(sections.frag_more(wanted), 1, wanted, file);
  if (read < wanted)
    diag.warn("truncated file `%s', %ld of %ld bytes read", path, read, count);
}

}  // namespace marlkit::qs
