#include "fuzz/engines/mutator.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "support/bytes.h"

namespace marlkit::fuzz {
namespace {

constexpr uint32_t edge_values[] = {
    0,      1,      0x7f,    0x80,      0xff,       0x100,      0x7fff,     0x8000,     0xfff1,
    0xfff2, 0xffff, 0x10000, 0x1000000, 0x7fffffff, 0x80000000, 0xfffffff0, 0xfffffffc, 0xffffffff};

constexpr std::string_view edge_words[] = {"0",
                                           "1",
                                           "-1",
                                           "3",
                                           "31",
                                           "32",
                                           "64",
                                           "255",
                                           "256",
                                           "65536",
                                           "0x7fffffff",
                                           "0x80000000",
                                           "0xffffffff",
                                           "0x100000000",
                                           "0x7fffffffffffffff",
                                           "0x8000000000000000",
                                           "0xffffffffffffffff",
                                           "99999999999999999999999",
                                           "",
                                           ".",
                                           "\"\"",
                                           "(",
                                           "\n",
                                           ","};

// Where an ELF32 file keeps what is needed to find its parts.
constexpr std::string_view elf_magic = "\177ELF";
constexpr size_t data_order_at = 5, e_phoff_at = 28, e_shoff_at = 32, e_phnum_at = 44,
                 e_shnum_at = 48, sh_offset_at = 16, sh_size_at = 20;
constexpr size_t header_size = 52, segment_header_size = 32, section_header_size = 40;

struct region {
  size_t start;
  size_t size;
};

byte_order order_of(std::string_view elf) {
  return elf.size() > data_order_at && elf[data_order_at] == 2 ? byte_order::big
                                                               : byte_order::little;
}

// The headers and section contents of the first ELF file in the input, and the whole input.
std::vector<region> regions_of(std::string_view input) {
  std::vector<region> regions = {{0, input.size()}};
  const size_t base = input.find(elf_magic);
  if (base == input.npos)
    return regions;
  const byte_span elf = as_bytes(input.substr(base));
  const auto field = [&](size_t at, size_t size) {
    return range_within(at, size, elf.size()) ? load_uint(&elf[at], size, order_of(as_text(elf)))
                                              : 0;
  };
  const auto add = [&](size_t start, size_t size) {
    const bool exists = size != 0 && range_within(start, size, elf.size());
    if (exists)
      regions.push_back({base + start, size});
    return exists;
  };
  add(0, header_size);
  add(field(e_phoff_at, 4), field(e_phnum_at, 2) * segment_header_size);
  for (size_t i = 0; i < field(e_shnum_at, 2); ++i) {
    const size_t at = field(e_shoff_at, 4) + i * section_header_size;
    if (!add(at, section_header_size))
      break;
    // There is more to go wrong in contents than in a header, so they count twice.
    for (int weight = 0; weight < 2; ++weight)
      add(field(at + sh_offset_at, 4), field(at + sh_size_at, 4));
  }
  return regions;
}

bool is_word_part(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

class mutator {
 public:
  mutator(std::string_view input, std::string_view other, unsigned seed)
      : bytes_(input), other_(other.empty() ? input : other), random_(seed) {}

  std::string run() {
    const bool is_text = std::ranges::count(bytes_, '\0') * 32 <= std::ssize(bytes_);
    for (size_t changes = 1 + below(1 + below(6)); changes > 0 && !bytes_.empty(); --changes) {
      if (is_text)
        change_text();
      else
        change_in_place();
    }
    return bytes_.empty() ? "\n" : bytes_;
  }

 private:
  size_t below(size_t limit) { return random_() % limit; }

  auto one_of(const auto& choices) { return choices[below(std::size(choices))]; }

  region any_line(std::string_view text) {
    const size_t at = below(text.size());
    const size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    return {start, std::min(text.find('\n', at), text.size() - 1) + 1 - start};
  }

  // Or a single character that is no part of a word.
  region any_word(std::string_view text) {
    size_t start = below(text.size());
    size_t end = start + 1;
    if (is_word_part(text[start])) {
      while (start > 0 && is_word_part(text[start - 1]))
        --start;
      while (end < text.size() && is_word_part(text[end]))
        ++end;
    }
    return {start, end - start};
  }

  void change_text() {
    const std::string donor(below(2) ? other_ : bytes_);
    const region line = any_line(bytes_), donor_line = any_line(donor);
    const region word = any_word(bytes_), donor_word = any_word(donor);
    switch (below(9)) {
      case 0: bytes_.erase(line.start, line.size); break;
      case 1:
      case 2: bytes_.insert(line.start, donor, donor_line.start, donor_line.size); break;
      case 3: bytes_.insert(word.start, donor, donor_word.start, 1 + below(24)); break;
      case 4:
      case 5: bytes_.replace(word.start, word.size, one_of(edge_words)); break;
      case 6: bytes_.insert(line.start, donor, donor_line.start, 1 + below(400)); break;
      default: bytes_.replace(word.start, word.size, donor, donor_word.start, donor_word.size);
    }
  }

  void change_in_place() {
    const region where = one_of(regions_of(bytes_));
    const auto part = std::span(bytes_).subspan(where.start, where.size);
    const auto rest = part.subspan(below(part.size()));
    switch (below(10)) {
      case 0: std::rotate(rest.begin(), rest.begin() + below(rest.size()) % 16, rest.end()); break;
      case 1: other_.copy(rest.data(), 1 + below(rest.size()) % 48, below(other_.size())); break;
      default: change_field(part);
    }
  }

  void change_field(std::span<char> part) {
    const size_t size = std::min(part.size(), one_of(std::array<size_t, 5>{1, 1, 2, 4, 4}));
    const auto any_field = [&] {
      const size_t at = below(part.size() - size + 1);
      return reinterpret_cast<uint8_t*>(&part[below(4) ? at - at % size : at]);
    };
    uint8_t* const field = any_field();
    const byte_order order = order_of(bytes_);
    uint64_t value = load_uint(field, size, order);
    switch (below(6)) {
      case 0: value = one_of(edge_values); break;
      case 1: value += below(17) - 8; break;
      case 2: value ^= 1u << below(8 * size); break;
      case 3: value = below(20); break;
      case 4: value = load_uint(any_field(), size, order); break;
      default: value = random_();
    }
    store_uint(field, size, value, order);
  }

  std::string bytes_;
  std::string_view other_;
  std::minstd_rand random_;
};

}  // namespace

std::string mutate(std::string_view input, std::string_view other, unsigned seed) {
  return mutator(input, other, seed).run();
}

}  // namespace marlkit::fuzz
