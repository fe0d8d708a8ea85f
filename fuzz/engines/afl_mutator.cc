// Our mutations as a library for AFL++ to load.
#include <string>

#include "fuzz/engines/mutator.h"

namespace {

struct mutator_state {
  std::minstd_rand seeds;
  std::string result;
};

}  // namespace

extern "C" mutator_state* afl_custom_init(void*, unsigned seed) {
  return new mutator_state{std::minstd_rand(seed)};
}

extern "C" size_t afl_custom_fuzz(mutator_state* state, const char* input, size_t size,
                                  char** result, const char* other, size_t other_size,
                                  size_t largest) {
  state->result = marlkit::fuzz::mutate({input, size}, {other, other ? other_size : 0},
                                        static_cast<unsigned>(state->seeds()));
  *result = state->result.data();
  return std::min(state->result.size(), largest);
}

extern "C" void afl_custom_deinit(mutator_state* state) {
  delete state;
}
