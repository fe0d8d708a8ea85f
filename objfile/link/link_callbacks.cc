#include "objfile/link/link_callbacks.h"

namespace marlkit {

bool link_callback_table::add_archive_element(object_file&, std::string_view) {
  return true;
}

bool link_callback_table::multiple_definition(std::string_view, const link_site&,
                                              const link_site&) {
  return true;
}

bool link_callback_table::multiple_common(std::string_view, const common_rival&,
                                          const common_rival&) {
  return true;
}

bool link_callback_table::add_to_set(link_hash_entry&, reloc_code, const link_site&) {
  return true;
}

bool link_callback_table::constructor_callback(bool, std::string_view, const link_site&) {
  return true;
}

bool link_callback_table::warning_callback(std::string_view, std::string_view, const link_site&) {
  return true;
}

bool link_callback_table::undefined_symbol(std::string_view, const link_site&, bool) {
  return true;
}

bool link_callback_table::reloc_overflow(link_hash_entry*, std::string_view, std::string_view,
                                         int64_t, const link_site&) {
  return true;
}

bool link_callback_table::reloc_dangerous(std::string_view, const link_site&) {
  return true;
}

bool link_callback_table::unattached_reloc(std::string_view, const link_site&) {
  return true;
}

bool link_callback_table::notice(std::string_view, const link_site&) {
  return true;
}

void link_callback_table::notices_coming(std::span<const std::string_view>) {}

bool link_callback_table::override_segment_assignment(object_file&, section_record&,
                                                      section_record&, bool new_segment) {
  return new_segment;
}

void link_callback_table::einfo(const char*, std::initializer_list<link_message_arg>) {}

}  // namespace marlkit
