/*
 * Carries out the directives that steer reading itself: including files, renaming the logical file
 * and line, reporting messages, ending the input and switching MRI mode. File names may go to
 * three places, namely the dependency list, the input and the tracker that supplies logical
 * positions, and .file and .appfile also offer theirs as the object's file symbol. s_include() and
 * s_app_file() are public, and the other handlers are reached through the table from rows(). A
 * handler has to finish its own line before it hands a new file to the input.
 */
#include "assembler/directives/source_directives.h"

#include "support/ascii.h"
#include "support/files.h"

namespace marlkit::qs {
namespace {

// From this number up, .fail only warns.
constexpr int64_t mildest_failure = 500;

// The line-mark flags for system headers and for C linkage.
constexpr int32_t first_ignored_flag = 3;
constexpr int32_t last_ignored_flag = 4;

constexpr std::string_view ignored_directives[] = {
    "debug",  "extern", "format",
    "lflags", "name",   "noformat",
    "spc",    "xref",   "this_dravo_requires_the_zep_assembler",
};

}  // namespace

pseudo_op_rows source_directives::rows() {
  pseudo_op_rows table = {
      {"appfile", [this] { s_app_file(file_directive::appfile); }},
      {"appline", [this] { s_app_line(); }},
      {"linefile", [this] { s_linefile(); }},
      {"end", [this] { s_end(); }},
      {"abort", [this] { s_abort(); }},
      {"err", [this] { s_err(); }},
      {"error", [this] { s_errwarn(severity::error); }},
      {"warning", [this] { s_errwarn(severity::warning); }},
      {"fail", [this] { s_fail(); }},
      {"print", [this] { s_print(); }},
      {"mri", [this] { s_mri(); }},
      {".mri", [this] { s_mri(); }},
  };
  // These names are accepted and their operands skipped unread, so they can neither fail nor
  // change anything.
  for (std::string_view name : ignored_directives)
    table.push_back({name, [this] { cursor.ignore_rest_of_line(); }, address_need::any});
  return table;
}

void source_directives::s_include() {
  std::optional<std::string> name = cursor.demand_copy_C_string();
  if (!name)
    return;
  // The line must be finished before the file is inserted, because reading resumes at the cursor
  // afterwards.
  cursor.demand_empty_rest_of_line();
  // Directories are tried in order and the first file that opens wins. With "inc" and "lib", "a.s"
  // is looked for as inc/a.s, then lib/a.s. The bare name comes last and is passed on untested.
  for (const std::string& directory : chosen.include_dirs) {
    std::string path = concat({directory, "/", *name});
    if (open_file(path, "r"))
      return include(path);
  }
  include(*name);
}

void source_directives::include(const std::string& path) {
  dependencies.register_dependency(path);
  input.insert_file(path);
}

void source_directives::s_app_file(file_directive directive) {
  std::optional<std::string> name = cursor.demand_copy_C_string();
  if (!name)
    return;
  bool changed = tracker.new_logical_file(*name);
  cursor.demand_empty_rest_of_line();
  // A repeated .file comes through here even when the name is unchanged, while a repeated .appfile
  // stops.
  if (changed || directive == file_directive::file) {
    dependencies.register_dependency(*name);
    elf_file_symbol(*name);
  }
}

// An object has one file symbol, ahead of all the others.
void source_directives::elf_file_symbol(std::string_view name) {
  // Looking at the first symbol is enough, since the file symbol is placed at the head of the list
  // below. A later file name therefore leaves the existing symbol as it is.
  asm_symbol* first = symbols.first();
  if (first && first->has_flag(SYMBOL_FILE))
    return;
  asm_symbol& symbol = symbols.create(name, absolute_section(), 0, symbols.zero_address_frag);
  symbols.get_oxlsym(symbol).flags |= SYMBOL_FILE;
  if (first)
    symbols.insert_before(symbol, *first);
  else
    symbols.append(symbol);
}

// Zero is let through, because s_linefile() needs it for the mark that returns to the physical
// place.
bool source_directives::accepts_line_number(int32_t number) {
  if (number < 0)
    diag.warn("line numbers must be positive; line number %d rejected", number);
  return number >= 0;
}

// The number is that of the next line.
void source_directives::s_app_line() {
  auto number = static_cast<int32_t>(parser.get_absolute_expression());
  // One is subtracted because the directive's own line still has to end: 20 stores 19, and the
  // following line is then 20.
  if (accepts_line_number(number))
    tracker.new_logical_line(number - 1);
  cursor.demand_empty_rest_of_line();
}

// Consumes nothing but blanks when no digit follows, which is also what ends the loop in
// read_line_mark_flags().
std::optional<int32_t> source_directives::get_linefile_number() {
  cursor.skip_blank();
  if (!is_digit(cursor.peek()))
    return std::nullopt;
  return static_cast<int32_t>(parser.get_absolute_expression());
}

// The first flag of 1 or 2 decides and a repeat of it is silent. For "1 3 2" the result is
// entering: 3 is skipped and 2 draws the "incompatible" warning. A 5 would be reported as
// unsupported.
source_directives::file_change source_directives::read_line_mark_flags() {
  file_change change = file_change::none;
  while (std::optional<int32_t> flag = get_linefile_number()) {
    bool is_change = *flag == static_cast<int32_t>(file_change::entering) ||
                     *flag == static_cast<int32_t>(file_change::returning);
    if (is_change && change == file_change::none)
      change = static_cast<file_change>(*flag);
    else if (is_change && change != static_cast<file_change>(*flag))
      diag.warn("incompatible flag %i in line directive", *flag);
    else if (!is_change && (*flag < first_ignored_flag || *flag > last_ignored_flag))
      diag.warn("unsupported flag %i in line directive", *flag);
  }
  return change;
}

// Whatever is not a proper line mark may have been an ordinary comment, and is let pass.
void source_directives::s_linefile() {
  std::optional<int32_t> number = get_linefile_number();
  cursor.skip_blank();
  if (number && accepts_line_number(*number) && cursor.peek() == '"') {
    std::string name = cursor.demand_copy_string().value_or("");
    file_change change = read_line_mark_flags();
    // Text after the flags means that this was no line mark, so the tracker must not have been
    // touched yet.
    if (!cursor.at_end_of_statement())
      return cursor.ignore_rest_of_line();
    if (*number == 0 && name.empty() && change == file_change::returning) {
      tracker.return_to_physical_place();
    } else {
      tracker.new_logical_line(*number - 1);
      tracker.new_logical_file(name);
    }
  }
  cursor.ignore_rest_of_line();
}

void source_directives::s_end() {
  // In MRI source a "*" begins a comment.
  if (chosen.flag_mri && !cursor.is_it_end_of_statement() && cursor.peek() != '*')
    diag.warn("start address not supported");
  // An operand is at most warned about and never evaluated.
  input.close();
}

void source_directives::s_abort() {
  diag.fatal(".abort detected.  Abandoning ship.");
}

void source_directives::s_err() {
  diag.bad(".err encountered");
  cursor.demand_empty_rest_of_line();
}

void source_directives::s_errwarn(severity level) {
  bool is_error = level == severity::error;
  std::optional<std::string> message = is_error ? tr(".error directive invoked in source file")
                                                : tr(".warning directive invoked in source file");
  // A quoted operand replaces the default message. If the string cannot be read, the handler
  // returns without issuing either.
  if (!cursor.is_it_end_of_statement()) {
    if (cursor.peek() != '"')
      return reject("%s argument must be a string", is_error ? ".error" : ".warning");
    message = cursor.demand_copy_C_string();
    if (!message)
      return;
  }
  if (is_error)
    diag.bad("%s", *message);
  else
    diag.warn("%s", *message);
  cursor.demand_empty_rest_of_line();
}

void source_directives::s_fail() {
  int64_t number = parser.get_absolute_expression();
  // 499 is still an error and 500 only a warning. Negative numbers count as errors too.
  if (number < mildest_failure)
    diag.bad(".fail %ld encountered", number);
  else
    diag.warn(".fail %ld encountered", number);
  end_operands();
}

void source_directives::s_print() {
  std::optional<std::string> text = cursor.demand_copy_C_string();
  if (!text)
    return;
  print("%s\n", *text);
  cursor.demand_empty_rest_of_line();
}

void source_directives::s_mri() {
  // The mode changes before the rest of this line is checked. s_end() and the space directives
  // consult the same flag.
  chosen.flag_mri = parser.get_absolute_expression() != 0;
  cursor.demand_empty_rest_of_line();
}

}  // namespace marlkit::qs
