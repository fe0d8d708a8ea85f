// Changes that leave most of an input readable. The engines' own insert and delete bytes at random,
// which ruins an ELF file's offsets and a source's words long before the deep code is reached.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace marlkit::fuzz {

// `other` is another input, from which pieces may be borrowed.
std::string mutate(std::string_view input, std::string_view other, unsigned seed);

}  // namespace marlkit::fuzz
