#include "support/demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace marlkit {
namespace {

constexpr std::pair<std::string_view, demangling_style> style_names[] = {
    {"auto", demangling_style::automatic},     {"gnu", demangling_style::older_scheme},
    {"lucid", demangling_style::older_scheme}, {"arm", demangling_style::older_scheme},
    {"hp", demangling_style::older_scheme},    {"edg", demangling_style::older_scheme},
    {"gnu-v3", demangling_style::version_3},   {"java", demangling_style::java},
    {"gnat", demangling_style::older_scheme},
};

std::string with_java_scopes(std::string text) {
  for (size_t at = 0; (at = text.find("::", at)) != std::string::npos;)
    text.replace(at, 2, 1, '.');
  return text;
}

}  // namespace

std::optional<demangling_style> cplus_demangle_name_to_style(std::string_view name) {
  for (const auto& [style_name, style] : style_names) {
    if (name == style_name)
      return style;
  }
  return std::nullopt;
}

std::optional<std::string> cplus_demangle(std::string_view name, demangling_style style) {
  // The runtime also takes bare type codes, and would turn a symbol "i" into "int".
  const bool mangled = name.starts_with("_Z") || name.starts_with("_GLOBAL_");
  if (!mangled || style == demangling_style::older_scheme)
    return std::nullopt;

  const std::unique_ptr<char, decltype(&std::free)> text(
      abi::__cxa_demangle(std::string(name).c_str(), nullptr, nullptr, nullptr), std::free);
  if (!text)
    return std::nullopt;
  return style == demangling_style::java ? with_java_scopes(text.get()) : text.get();
}

}  // namespace marlkit
