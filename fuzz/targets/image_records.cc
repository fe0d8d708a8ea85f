#include "fuzz/targets/image_records.h"

#include "support/ascii.h"
#include "support/format.h"

namespace marlkit::fuzz {
namespace {

void put_byte(std::string& line, size_t at, size_t value) {
  line.replace(at, 2, format("%02X", value & 0xff));
}

// Of the bytes from `start` up to the checksum, which is the last.
size_t byte_sum(std::string_view line, size_t start) {
  size_t sum = 0;
  for (size_t at = start; at + 4 <= line.size(); at += 2)
    sum += parse_unsigned(line.substr(at, 2), 16).value;
  return sum;
}

}  // namespace

void mend_srec(std::string& line) {
  if (!line.starts_with('S') || line.size() < std::string_view("S1llcc").size())
    return;
  put_byte(line, 2, (line.size() - 4) / 2);
  put_byte(line, line.size() - 2, ~byte_sum(line, 2));
}

void mend_ihex(std::string& line) {
  constexpr size_t frame_size = std::string_view(":llaaaattcc").size();
  if (!line.starts_with(':') || line.size() < frame_size)
    return;
  put_byte(line, 1, (line.size() - frame_size) / 2);
  put_byte(line, line.size() - 2, -byte_sum(line, 1));
}

// The reader does not look at this format's checksum.
void mend_tekhex(std::string& line) {
  if (line.starts_with('%') && line.size() >= std::string_view("%lltcc").size())
    put_byte(line, 1, line.size() - 1);
}

std::string mend_records(std::string_view text, record_mender mend) {
  std::string mended;
  while (!text.empty()) {
    std::string line(text.substr(0, text.find_first_of("\r\n")));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    mend(line);
    mended += line + '\n';
  }
  return mended;
}

}  // namespace marlkit::fuzz
