// The names of the copier's options, and the codes of those without a letter.
#pragma once

#include <span>

#include "tools/strip/shared_options.h"

namespace marlkit::strip {

enum copy_option_code {
  option_add_gnu_debuglink = first_own_option_code,
  option_add_section,
  option_alt_machine_code,
  option_change_addresses,
  option_change_leading_char,
  option_change_section_address,
  option_change_section_lma,
  option_change_section_vma,
  option_change_start,
  option_change_warnings,
  option_debugging,
  option_extract_symbol,
  option_file_alignment,
  option_gap_fill,
  option_globalize_symbol,
  option_globalize_symbols,
  option_heap,
  option_image_base,
  option_impure,
  option_keep_global_symbols,
  option_keep_symbols,
  option_localize_hidden,
  option_localize_symbols,
  option_long_section_names,
  option_no_change_warnings,
  option_pad_to,
  option_prefix_alloc_sections,
  option_prefix_sections,
  option_prefix_symbols,
  option_pure,
  option_readonly_text,
  option_redefine_sym,
  option_redefine_syms,
  option_remove_leading_char,
  option_rename_section,
  option_reverse_bytes,
  option_section_alignment,
  option_set_section_flags,
  option_set_start,
  option_srec_force_s3,
  option_srec_len,
  option_stack,
  option_strip_symbols,
  option_strip_unneeded_symbol,
  option_strip_unneeded_symbols,
  option_subsystem,
  option_weaken,
  option_weaken_symbols,
  option_writable_text,
};

inline constexpr char copy_short_options[] = "b:B:i:I:j:K:N:s:O:d:F:L:G:R:SpgxXHhVvW:w";

std::span<const long_option> copy_long_options();

}  // namespace marlkit::strip
