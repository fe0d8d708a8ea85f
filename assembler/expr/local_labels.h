// Numbered labels ("1:", used as "1b" and "1f") and dollar labels ("1$:", used as "1$"). Each
// definition is a new instance, which gets a generated name that no source can spell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace marlkit::qs {

// The name of temporary symbols and of the nodes of expressions.
inline constexpr std::string_view temporary_symbol_name = "L0\x01";

// Which definition of a label is meant.
enum class label_instance : uint8_t { current, next };

class local_labels {
 public:
  void fb_label_instance_inc(uint64_t label) { ++fb_instances_[label]; }
  bool fb_label_defined(uint64_t label) const { return fb_instances_.contains(label); }
  std::string fb_label_name(uint64_t label, label_instance which) const;

  void define_dollar_label(uint64_t label);
  bool dollar_label_defined(uint64_t label) const;
  std::string dollar_label_name(uint64_t label, label_instance which) const;
  // Ends the scope of all dollar labels.
  void dollar_label_clear() { ++scope_; }

 private:
  struct dollar_label {
    uint64_t instance = 0;
    uint64_t scope = 0;  // in which it was last defined
  };

  std::unordered_map<uint64_t, uint64_t> fb_instances_;
  std::unordered_map<uint64_t, dollar_label> dollar_labels_;
  uint64_t scope_ = 0;
};

// Whether the name holds one of the bytes that only generated names have.
bool is_generated_name(std::string_view name);

// Describes a numbered or dollar label for a message. Any other name comes back unchanged.
std::string decode_local_label_name(std::string_view name);

}  // namespace marlkit::qs
