#include "objfile/link/link_once.h"

#include "objfile/core/error.h"
#include "support/reversed.h"

namespace marlkit {
namespace {

void report_duplicate(const section_record& duplicate, const section_record& kept) {
  const section_flags rule = duplicate.flags & LINK_ONCE_RULE;
  if (rule == LINK_ONCE_ONE_ONLY) {
    oxl_report("%B: warning: ignoring duplicate section `%A'\n", *duplicate.owner, duplicate);
  } else if (rule != LINK_ONCE_DISCARD && duplicate.size != kept.size) {
    oxl_report("%B: warning: duplicate section `%A' has different size\n", *duplicate.owner,
               duplicate);
  }
}

}  // namespace

void _oxl_generic_section_already_linked(section_record& section, link_info_record& info) {
  if (!section.has(LINK_ONCE))
    return;
  std::vector<section_record*>& listed = info.already_linked[std::string(section.name)];
  for (section_record* kept : reversed(listed)) {
    if (!kept->has(GROUP)) {
      report_duplicate(section, *kept);
      discard_duplicate(section, kept);
      return;
    }
  }
  listed.push_back(&section);
}

}  // namespace marlkit
