#include "assembler/input/input_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "support/ascii.h"
#include "support/catalogue.h"

namespace marlkit::qs {
namespace {

// How much of a first line that begins "#N" or "#A" is looked at, beyond those two characters.
constexpr size_t first_line_window = 79;

bool begins_with_word(std::string_view text, std::string_view word) {
  return text.size() > word.size() && text.starts_with(word) && is_space(text[word.size()]);
}

}  // namespace

std::string_view source_display_name(std::string_view name) {
  return name.empty() ? tr("{standard input}") : name;
}

input_file::input_file(const std::string& name, preprocessing preprocess, diagnostics& diag)
    : file_name_(source_display_name(name)),
      stream_(name.empty() ? stdin : std::fopen(name.c_str(), "r")),
      preprocess_(preprocess),
      scrubber_(*this, diag),
      diag_(diag) {
  if (!stream_) {
    diag_.bad("can't open %s for reading: %s", file_name_, std::strerror(errno));
    return;
  }
  chunk_.resize(chunk_size);
  unread_ = read_chunk();
  if (unread_.starts_with('#'))
    examine_first_line();
}

input_file::~input_file() {
  close();
}

// Whatever is consumed here, the first line remains a comment line or an empty one.
void input_file::examine_first_line() {
  if (begins_with_word(unread_, "#NO_APP"))
    preprocess_ = preprocessing::off;
  else if (begins_with_word(unread_, "#APP"))
    preprocess_ = preprocessing::on;

  bool is_candidate = unread_.starts_with("#N") || unread_.starts_with("#A");
  std::string_view consumed = unread_.substr(0, is_candidate ? 2 + first_line_window : 2);
  size_t kept_from = consumed.find('\n');
  if (kept_from == std::string_view::npos) {
    kept_from = consumed.size() - 1;
    chunk_[kept_from] = '#';
  }
  unread_.remove_prefix(kept_from);
}

std::string_view input_file::read_chunk() {
  if (!stream_)
    return {};
  size_t size = std::fread(chunk_.data(), 1, chunk_.size(), stream_);
  if (std::ferror(stream_)) {
    diag_.bad("can't read from %s: %s", file_name_, std::strerror(errno));
    close();
    return {};
  }
  return {chunk_.data(), size};
}

std::string_view input_file::next_piece() {
  return unread_.empty() ? read_chunk() : std::exchange(unread_, {});
}

bool input_file::give_next_buffer(std::string& out) {
  size_t old_size = out.size();
  if (preprocess_ == preprocessing::on)
    scrubber_.do_scrub_chars(out, chunk_size);
  else
    out += next_piece();
  if (out.size() > old_size)
    return true;
  if (!close())
    diag_.warn("can't close %s: %s", file_name_, std::strerror(errno));
  return false;
}

// Standard input stays open: it may be named again, and its descriptor must not be reused.
bool input_file::close() {
  FILE* stream = std::exchange(stream_, nullptr);
  return !stream || stream == stdin || std::fclose(stream) == 0;
}

}  // namespace marlkit::qs
