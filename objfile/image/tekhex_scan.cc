#include "objfile/image/hex_text.h"
#include "objfile/image/tekhex.h"

namespace marlkit {
namespace {

constexpr std::string_view global_kinds = "0234";
constexpr std::string_view local_kinds = "678";

// Takes the content of one record apart.
class record_reader {
 public:
  record_reader(object_file& file, std::string_view content) : file_(file), rest_(content) {}

  bool read_data() {
    const std::optional<uint64_t> address = take_value();
    if (!address || rest_.size() % 2 != 0)
      return false;
    byte_vector bytes;
    decode_hex(rest_, bytes);
    tekhex_data(file_).image.write(*address, bytes);
    return true;
  }

  bool read_symbols() {
    const std::optional<std::string_view> name = take_field();
    section_record* section = name ? section_named(*name) : nullptr;
    if (!section)
      return false;
    while (!rest_.empty()) {
      const char item = rest_[0];
      rest_.remove_prefix(1);
      if (!(item == tekhex_range_item ? read_range(*section) : read_symbol(item, *section)))
        return false;
    }
    return true;
  }

 private:
  section_record* section_named(std::string_view name) {
    if (name == absolute_section().name)
      return &absolute_section();
    section_record* section = oxl_get_section_by_name(file_, name);
    return section ? section : oxl_make_section(file_, name);
  }

  bool read_range(section_record& section) {
    const std::optional<uint64_t> start = take_value();
    std::optional<uint64_t> end = start ? take_value() : std::nullopt;
    if (!end || section.is_absolute())
      return false;
    // Values are written modulo 2^32, so a section that reaches the top of memory ends at 0.
    constexpr uint64_t top_of_memory = uint64_t{1} << 32;
    if (*end == 0 && *start >= top_of_memory / 2)
      end = top_of_memory;
    if (*end < *start)
      return false;
    // A section has one address here, which is where its bytes are loaded as well.
    section.vma = section.lma = *start;
    section.size = *end - *start;
    section.flags = loaded_section_flags;
    return true;
  }

  bool read_symbol(char kind, section_record& section) {
    if (!contains(global_kinds, kind) && !contains(local_kinds, kind))
      return false;
    const std::optional<std::string_view> name = take_field();
    const std::optional<uint64_t> address = name ? take_value() : std::nullopt;
    if (!address)
      return false;
    symbol_record& symbol = file_.target->make_empty_symbol(file_);
    symbol.name = file_.arena.copy(*name);
    symbol.section = &section;
    symbol.flags = contains(global_kinds, kind) ? SYMBOL_GLOBAL : SYMBOL_LOCAL;
    symbol.value = *address - section.vma;
    tekhex_data(file_).symbols.push_back(&symbol);
    ++file_.symbol_count;
    file_.file_flags |= HAS_SYMS;
    return true;
  }

  std::optional<std::string_view> take_field() {
    if (rest_.empty() || !is_hex_digit(rest_[0]))
      return std::nullopt;
    const size_t length = hex_value(rest_[0]);
    rest_.remove_prefix(1);
    return take_text(rest_, length == 0 ? tekhex_longest_field : length);
  }

  std::optional<uint64_t> take_value() {
    const std::optional<std::string_view> digits = take_field();
    if (!digits || find_non_hex(*digits))
      return std::nullopt;
    return parse_unsigned(*digits, 16).value;
  }

  object_file& file_;
  std::string_view rest_;
};

bool read_record(object_file& file, char type, std::string_view content) {
  record_reader reader(file, content.substr(0, content.find('\0')));
  if (type == tekhex_data_record)
    return reader.read_data();
  return type != tekhex_symbol_record || reader.read_symbols();
}

}  // namespace

bool tekhex_scan(object_file& file, std::string_view text) {
  for (size_t mark = text.find('%'); mark != std::string_view::npos; mark = text.find('%')) {
    text.remove_prefix(mark + 1);
    const std::optional<std::string_view> header = take_text(text, tekhex_header_length);
    if (!header)
      return false;
    if (find_non_hex(header->substr(0, 2)))
      break;
    const size_t length = hex_byte(*header);
    if (length < tekhex_header_length)
      return oxl_fail(library_error::wrong_format);
    const std::optional<std::string_view> content = take_text(text, length - tekhex_header_length);
    if (!content)
      return false;
    if (!read_record(file, (*header)[2], *content))
      return oxl_fail(library_error::wrong_format);
  }
  return true;
}

}  // namespace marlkit
