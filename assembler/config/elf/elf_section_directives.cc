/*
 * Parses the ELF statements that choose a section or write into one of their own. For .section and
 * .pushsection the name and attributes are gathered into a section_request, and the output section
 * changes only after they have been read; switcher_ then finds or makes the section. switcher_
 * also keeps the previous section and the stack behind .previous and .popsection, so a statement
 * that moves elsewhere must tell it before the switch. .ident and .version switch through
 * `sections` alone, which leaves that record as it was.
 */
#include "assembler/config/elf/elf_section_directives.h"

#include <utility>

#include "support/ascii.h"

namespace marlkit::qs {
namespace {

struct flag_spelling {
  char letter;
  std::string_view word;  // after a "#"; not every flag has one
  uint64_t flag;
};

// M, S and G can be given only as letters: their empty word is never matched, and the "#" form has
// no place for the entity size or group name that M and G need.
constexpr flag_spelling flag_spellings[] = {
    {'a', "alloc", SHF_ALLOC}, {'w', "write", SHF_WRITE}, {'x', "execinstr", SHF_EXECINSTR},
    {'M', "", SHF_MERGE},      {'S', "", SHF_STRINGS},    {'G', "", SHF_GROUP},
    {'T', "tls", SHF_TLS},
};

constexpr std::pair<std::string_view, uint32_t> type_names[] = {
    {"progbits", SHT_PROGBITS},     {"note", SHT_NOTE},
    {"nobits", SHT_NOBITS},         {"init_array", SHT_INIT_ARRAY},
    {"fini_array", SHT_FINI_ARRAY}, {"preinit_array", SHT_PREINIT_ARRAY},
};

constexpr uint32_t version_note_type = 1;
constexpr size_t note_word_size = 4;
constexpr unsigned note_alignment_power = 2;

// These three give 0 for what they do not know.
uint64_t flag_of_letter(char letter) {
  for (const flag_spelling& spelling : flag_spellings) {
    if (spelling.letter == letter)
      return spelling.flag;
  }
  return 0;
}

uint64_t flag_of_word(std::string_view word) {
  for (const flag_spelling& spelling : flag_spellings) {
    // Without the second test a "#" with no name after it would match M, the first entry whose
    // word is empty.
    if (spelling.word == word && !word.empty())
      return spelling.flag;
  }
  return 0;
}

uint32_t obj_elf_section_type(std::string_view word) {
  for (auto [name, type] : type_names) {
    if (name == word)
      return type;
  }
  return SHT_NULL;
}

}  // namespace

pseudo_op_rows elf_section_directives::rows() {
  auto section = [this] { obj_elf_section(section_stacking::replace); };
  // The section being left has to be recorded before the handler runs, for afterwards it is no
  // longer the current one. `enter` is captured by value because the row is run after this
  // function has returned.
  auto standard = [this](void (section_directives::*enter)()) {
    return [this, enter] {
      switcher_.remember_as_previous();
      (core_.sections.*enter)();
    };
  };
  return {
      {"section", section},
      {"section.s", section},
      {"sect", section},
      {"sect.s", section},
      {"pushsection", [this] { obj_elf_section(section_stacking::push); }},
      {"popsection", [this] { obj_elf_popsection(); }},
      {"previous", [this] { obj_elf_previous(); }},
      {"subsection", [this] { obj_elf_subsection(); }},
      {"text", standard(&section_directives::s_text)},
      {"data", standard(&section_directives::s_data)},
      {"bss", standard(&section_directives::s_bss)},
      {"struct", standard(&section_directives::s_struct)},
      {"offset", standard(&section_directives::s_struct)},
      {"ident", [this] { obj_elf_ident(); }},
      {"version", [this] { obj_elf_version(); }},
  };
}

std::optional<std::string> elf_section_directives::obj_elf_section_name() {
  cursor.skip_blank();
  // Only a quoted name can hold a blank, a comma or a semicolon; an unquoted one ends there.
  if (cursor.peek() == '"')
    return cursor.demand_copy_C_string();
  if (at_end_of_section_name()) {
    reject("missing name");
    return std::nullopt;
  }
  const char* start = cursor.position();
  while (!at_end_of_section_name())
    cursor.next();
  return std::string(start, cursor.position());
}

bool elf_section_directives::at_end_of_section_name() const {
  return cursor.at_end_of_statement() || contains("\t,; ", cursor.peek());
}

void elf_section_directives::obj_elf_section(section_stacking stacking) {
  if (chosen.flag_mri)
    return reject("MRI mode not supported for this target");
  std::optional<std::string> name = obj_elf_section_name();
  if (!name)
    return;
  section_request request{.name = std::move(*name)};

  int32_t subsection = 0;
  bool has_attributes = accept_comma();
  // Attributes start with a quote or a "#", so a digit can only be a subsection: `.pushsection
  // .text,2,"ax"` gives subsection 2 and then the flags.
  if (has_attributes && stacking == section_stacking::push && is_digit(cursor.peek())) {
    subsection = static_cast<int32_t>(parser.get_absolute_expression());
    has_attributes = accept_comma();
  }
  if (has_attributes) {
    bool accepted =
        cursor.peek() == '"' ? read_quoted_attributes(request) : read_attribute_words(request);
    if (!accepted)
      return;
  }
  cursor.demand_empty_rest_of_line();

  // A rejected statement has returned by now and so leaves no entry for a later .popsection. The
  // push must also precede the change of section, which overwrites the previous section that the
  // entry saves.
  if (stacking == section_stacking::push)
    switcher_.push();
  sections.subseg_set(switcher_.obj_elf_change_section(std::move(request)), subsection);
}

// "flags"[, type][, entity size][, group[,comdat]]
bool elf_section_directives::read_quoted_attributes(section_request& request) {
  std::optional<std::string> letters = cursor.demand_copy_C_string();
  if (!letters)
    return false;
  request.flags = flags_from_letters(*letters);
  if (!read_section_type(request))
    return false;
  // The flags decide which arguments follow, so with both M and G the size is read before the
  // group.
  if (request.flags & SHF_MERGE)
    read_entity_size(request);
  return !(request.flags & SHF_GROUP) || read_group(request);
}

uint64_t elf_section_directives::flags_from_letters(std::string_view letters) {
  uint64_t flags = 0;
  for (size_t at = 0; at < letters.size(); ++at) {
    // Old compilers wrote "am" and "ams" for "aM" and "aMS".
    std::string_view so_far = letters.substr(0, at + 1);
    // In "ams" the second letter ends "am" and is read as M, the third ends "ams" and is read as
    // S, so the result is the same as for "aMS".
    bool is_old_spelling = so_far.ends_with("am") || so_far.ends_with("ams");
    uint64_t flag = flag_of_letter(is_old_spelling ? to_upper(letters[at]) : letters[at]);
    if (flag == 0)
      diag.fatal("unrecognized .section attribute: want a,w,x,M,S,G,T");
    flags |= flag;
  }
  return flags;
}

bool elf_section_directives::read_section_type(section_request& request) {
  // A missing type is no error. The statement may go on with a size or a group, whose readers take
  // their own comma.
  if (!accept_comma_before("\"%@"))
    return true;
  std::optional<std::string> word;
  if (cursor.accept('%') || cursor.accept('@'))
    word = cursor.read_name();
  else
    word = cursor.demand_copy_C_string();
  if (!word)
    return false;
  // An unknown word leaves SHT_NULL in the request, which section_switcher treats as if no type
  // had been given.
  request.type = obj_elf_section_type(*word);
  if (request.type == SHT_NULL)
    diag.warn("unrecognized section type");
  return true;
}

void elf_section_directives::read_entity_size(section_request& request) {
  // A missing size, or one outside 0 to INT32_MAX, falls through to the last line: the section is
  // still made, but without SHF_MERGE.
  if (!accept_comma()) {
    diag.warn("entity size for SHF_MERGE not specified");
  } else if (int64_t size = parser.get_absolute_expression(); size < 0 || size > INT32_MAX) {
    diag.warn("invalid merge entity size");
  } else {
    request.entity_size = static_cast<uint32_t>(size);
    return;
  }
  request.flags &= ~SHF_MERGE;
}

bool elf_section_directives::read_group(section_request& request) {
  if (!accept_comma()) {
    diag.warn("group name for SHF_GROUP not specified");
    request.flags &= ~SHF_GROUP;
    return true;
  }
  if (at_end_of_section_name()) {
    diag.bad("missing name");
    cursor.skip_to_end_of_statement();
    request.flags &= ~SHF_GROUP;
    return true;
  }
  request.group = obj_elf_section_name();
  if (!request.group)
    return false;

  // Any word but "comdat" is given back, so that the check for the end of the line still sees it.
  // A name that starts with .gnu.linkonce makes the section link-once even without the word.
  const char* before = cursor.position();
  request.link_once = accept_comma() && cursor.read_name() == "comdat";
  if (!request.link_once) {
    cursor.seek(before);
    request.link_once = request.name.starts_with(".gnu.linkonce");
  }
  return true;
}

// As in "#alloc,#write".
bool elf_section_directives::read_attribute_words(section_request& request) {
  do {
    if (!cursor.accept('#')) {
      reject("character following name is not '#'");
      return false;
    }
    std::string_view word = cursor.read_name();
    // Both lookups give 0 for an unknown word, so a word is tried as a flag, then as a type. Flags
    // add up, while the last type wins.
    if (uint64_t flag = flag_of_word(word))
      request.flags |= flag;
    else if (uint32_t type = obj_elf_section_type(word))
      request.type = type;
    else
      diag.warn("unrecognized section attribute");
  } while (accept_comma());
  return true;
}

void elf_section_directives::obj_elf_previous() {
  if (!switcher_.return_to_previous())
    diag.warn(".previous without corresponding .section; ignored");
  cursor.demand_empty_rest_of_line();
}

void elf_section_directives::obj_elf_popsection() {
  if (!switcher_.pop())
    diag.warn(".popsection without corresponding .pushsection; ignored");
  cursor.demand_empty_rest_of_line();
}

void elf_section_directives::obj_elf_subsection() {
  // Only the number changes here, but .previous has to return to the old number too.
  switcher_.remember_as_previous();
  sections.subseg_set(*here.now_seg, static_cast<int32_t>(parser.get_absolute_expression()));
  cursor.demand_empty_rest_of_line();
}

void elf_section_directives::obj_elf_ident() {
  saved_section restore(sections);
  if (comment_section_) {
    // The flags and the entry size are set just once, on the first .ident; later ones append to
    // the same section.
    sections.subseg_set(*comment_section_, 0);
  } else {
    comment_section_ = &sections.subseg_new(".comment");
    comment_section_->flags = READONLY | CONTENTS | MERGE | STRINGS;
    comment_section_->entsize = 1;
    sections.append_string("");
  }
  core_.data.stringer(1, string_end::nul);
}

// A note whose name is the version, without a descriptor.
void elf_section_directives::obj_elf_version() {
  cursor.skip_blank();
  if (cursor.peek() != '"')
    return reject("expected quoted string");
  std::string version = cursor.demand_copy_string().value_or("");

  saved_section restore(sections);
  sections.subseg_new(".note").flags = READONLY | CONTENTS;
  // The three words are the length of the name with its NUL, the length of the descriptor and the
  // type. For "01.01" the first is 6, and the 6 bytes of the name are then padded to 8.
  sections.append_number(version.size() + 1, note_word_size);
  sections.append_number(0, note_word_size);
  sections.append_number(version_note_type, note_word_size);
  sections.append_string(version);
  sections.frag_align(note_alignment_power, 0, 0);
  cursor.demand_empty_rest_of_line();
}

}  // namespace marlkit::qs
