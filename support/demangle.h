// Turning C++ symbol names back into declarations, with parameters and qualifiers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlkit {

// The older schemes are known by name, but demangle nothing.
enum class demangling_style { automatic, version_3, java, older_scheme };

std::optional<demangling_style> cplus_demangle_name_to_style(std::string_view name);

// Nothing when the name is not a mangled one.
std::optional<std::string> cplus_demangle(std::string_view name,
                                          demangling_style style = demangling_style::automatic);

}  // namespace marlkit
