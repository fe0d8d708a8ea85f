#include "support/demangle.h"

#include <cxxabi.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "support/ascii.h"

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

using heap_text = std::unique_ptr<char, decltype(&std::free)>;

heap_text demangle_by_runtime(const std::string& name) {
  return {abi::__cxa_demangle(name.c_str(), nullptr, nullptr, nullptr), std::free};
}

// Such as "S_", "S1A_" or "T0_". Each repeats an earlier part of the name, and may double the text.
size_t count_back_references(std::string_view name) {
  size_t count = 0;
  bool is_open = false;
  for (const char c : name) {
    count += is_open && c == '_' ? 1 : 0;
    is_open = c == 'S' || c == 'T' || (is_open && (is_digit(c) || is_upper(c)));
  }
  return count;
}

// The runtime cannot be told to give up, so a child process tries first, against a timer.
bool demangles_promptly(const std::string& name) {
  constexpr size_t harmless_back_references = 16;
  constexpr itimerval limit{.it_value = {.tv_usec = 100'000}};
  if (count_back_references(name) <= harmless_back_references)
    return true;

  const pid_t child = fork();
  if (child == 0) {
    setitimer(ITIMER_VIRTUAL, &limit, nullptr);
    demangle_by_runtime(name);
    _exit(EXIT_SUCCESS);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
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

  const std::string terminated(name);
  if (!demangles_promptly(terminated))
    return std::nullopt;
  const heap_text text = demangle_by_runtime(terminated);
  if (!text)
    return std::nullopt;
  return style == demangling_style::java ? with_java_scopes(text.get()) : text.get();
}

}  // namespace marlkit
