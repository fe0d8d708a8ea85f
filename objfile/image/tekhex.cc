#include "objfile/image/tekhex.h"

#include "objfile/image/hex_text.h"
#include "support/format.h"
#include "support/reversed.h"

namespace marlkit {
namespace {

constexpr std::string_view termination_line = "%0781010\n";

// A character counts for its place in this alphabet; any other counts for nothing.
constexpr std::array<uint8_t, 256> checksum_values = [] {
  constexpr std::string_view alphabet =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$%._abcdefghijklmnopqrstuvwxyz";
  std::array<uint8_t, 256> values{};
  for (size_t place = 0; place < alphabet.size(); ++place)
    values[static_cast<uint8_t>(alphabet[place])] = static_cast<uint8_t>(place);
  return values;
}();

uint8_t checksum_of(std::string_view text) {
  uint8_t sum = 0;
  for (uint8_t c : as_bytes(text))
    sum += checksum_values[c];
  return sum;
}

void append_field(std::string& content, std::string_view text) {
  text = text.empty() ? "$" : text.substr(0, tekhex_longest_field);
  append_upper_hex(content, text.size() % tekhex_longest_field);
  content += text;
}

void append_value(std::string& content, uint64_t value) {
  std::string digits;
  append_upper_hex(digits, static_cast<uint32_t>(value));
  append_field(content, digits);
}

bool write_record(object_file& file, char type, std::string_view content) {
  std::string header;
  append_hex_byte(header, static_cast<uint8_t>(tekhex_header_length + content.size()));
  header += type;
  append_hex_byte(header, checksum_of(header) + checksum_of(content));
  return write_text(file, concat({"%", header, content, "\n"}));
}

bool write_image(object_file& file) {
  std::string content;
  for (const sparse_memory::chunk* chunk : reversed(tekhex_data(file).image.chunks())) {
    for (const auto& [address, bytes] : *chunk) {
      if (is_all_zero(bytes))
        continue;
      content.clear();
      append_value(content, address);
      append_hex_bytes(content, bytes);
      if (!write_record(file, tekhex_data_record, content))
        return false;
    }
  }
  return true;
}

bool write_section(object_file& file, const section_record& section) {
  std::string content;
  append_field(content, section.name);
  content += tekhex_range_item;
  append_value(content, section.vma);
  append_value(content, section.vma + section.size);
  return write_record(file, tekhex_symbol_record, content);
}

// Absolute, text or anything else; each global or local. The case of the class letter gives the
// binding, except that the classes of unique symbols and indirect functions are lower case even
// for globals.
char kind_digit(const symbol_record& symbol, char symbol_class) {
  const bool global =
      is_upper(symbol_class) || symbol.has(SYMBOL_GLOBAL | SYMBOL_WEAK | SYMBOL_UNIQUE);
  switch (to_upper(symbol_class)) {
    case 'A': return global ? '2' : '6';
    case 'T': return global ? '3' : '7';
    default: return global ? '4' : '8';
  }
}

bool write_symbol(object_file& file, const symbol_record& symbol) {
  const char symbol_class = oxl_decode_symclass(symbol);
  if (symbol_class == '?')
    return true;
  if (symbol.section->is_common() || symbol.section->is_undefined())
    return oxl_fail(library_error::wrong_format);
  // In a link the symbol still belongs to its input section.
  const section_record& home = *symbol.section;
  const section_record& section = home.output_section ? *home.output_section : home;
  std::string content;
  append_field(content, section.name);
  content += kind_digit(symbol, symbol_class);
  append_field(content, symbol.name);
  append_value(content, section.vma + home.output_offset + symbol.value);
  return write_record(file, tekhex_symbol_record, content);
}

// The order in which chunks come into being is the reverse of that in which they are written.
void make_chunks(object_file& file) {
  for (const section_record& section : file.sections) {
    if (!section.has(LOAD))
      continue;
    const uint64_t first = section.vma - section.vma % sparse_memory::chunk_size;
    const uint64_t length = section.vma - first + section.size;
    for (uint64_t offset = 0; offset < length; offset += sparse_memory::chunk_size - 1)
      tekhex_data(file).image.find_chunk(first + offset);
  }
}

}  // namespace

tekhex_file_data& tekhex_data(const object_file& file) {
  return static_cast<tekhex_file_data&>(*file.format_data);
}

tekhex_target::tekhex_target()
    : text_image_target({.name = "tekhex",
                         .flavour = object_flavour::tekhex,
                         .allowed_file_flags = text_image_file_flags,
                         .allowed_section_flags = text_image_section_flags}) {}

bool tekhex_target::recognise_object(object_file& file) const {
  const std::optional<std::string> start = read_image_start(file, 4);
  if (!start)
    return false;
  if (!start->starts_with('%') || find_non_hex(start->substr(1)))
    return oxl_fail(library_error::wrong_format);
  const std::optional<std::string> text = read_image_text(file);
  return text && make_object(file) && tekhex_scan(file, *text);
}

bool tekhex_target::make_object(object_file& file) const {
  file.format_data = std::make_unique<tekhex_file_data>();
  return true;
}

bool tekhex_target::write_object(object_file& file) const {
  if (!write_image(file))
    return false;
  for (const section_record& section : file.sections) {
    if (!write_section(file, section))
      return false;
  }
  for (const symbol_record* symbol : file.out_symbols) {
    if (!write_symbol(file, *symbol))
      return false;
  }
  return write_text(file, termination_line);
}

bool tekhex_target::get_section_contents(object_file& file, section_record& section,
                                         mutable_byte_span buffer, uint64_t offset) const {
  if (!section.has(ALLOC | LOAD))
    return false;
  tekhex_data(file).image.read(section.vma + offset, buffer);
  return true;
}

bool tekhex_target::set_section_contents(object_file& file, section_record& section, byte_span data,
                                         uint64_t offset) const {
  if (!file.output_started)
    make_chunks(file);
  if (!section.has(ALLOC | LOAD))
    return oxl_fail(library_error::nonrepresentable_section);
  tekhex_data(file).image.write_nonzero(section.vma + offset, data);
  return true;
}

std::optional<symbol_vector> tekhex_target::canonicalize_symtab(object_file& file) const {
  return tekhex_data(file).symbols;
}

void tekhex_target::print_symbol(object_file& file, std::string& out, const symbol_record& symbol,
                                 symbol_print_style style) const {
  if (style != symbol_print_style::more)
    text_image_target::print_symbol(file, out, symbol, style);
}

}  // namespace marlkit
