#include "support/catalogue.h"

#include <libintl.h>

#include <clocale>
#include <initializer_list>

#include "support/settings.h"

namespace marlkit {

void open_catalogue(const char* domain) {
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  for (const char* bound : {domain, library_domain, opcodes_domain})
    bindtextdomain(bound, settings::locale_directory);
  textdomain(domain);
}

const char* tr(const char* text) {
  return tr_in(nullptr, text);
}

const char* tr_in(const char* domain, const char* text) {
  // A catalogue keeps its own header under the empty text.
  return *text == '\0' ? text : dgettext(domain, text);
}

}  // namespace marlkit
