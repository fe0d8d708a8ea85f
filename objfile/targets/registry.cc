#include "objfile/targets/registry.h"

#include "objfile/core/target_choice.h"
#include "objfile/elf/vector/generic_elf_target.h"
#include "objfile/image/binary.h"
#include "objfile/image/ihex.h"
#include "objfile/image/srec.h"
#include "objfile/image/tekhex.h"
#include "objfile/image/verilog.h"
#include "objfile/rx/vector/rx_target.h"

namespace marlkit {
namespace {

// Not constant: a link may change the defaults that the ELF back ends hold, such as page sizes.
rx_targets rx;
generic_elf_targets generic_elf;

const srec_target srec(srec_dialect::data_only);
const srec_target symbolsrec(srec_dialect::with_symbols);
const verilog_target verilog;
const tekhex_target tekhex;
const binary_target binary;
const ihex_target ihex;

// In the order in which recognition tries them.
const target_vector* const all_targets[] = {
    &rx.little,
    &rx.big,
    &generic_elf.little,
    &generic_elf.big,
    &srec,
    &symbolsrec,
    &verilog,
    &tekhex,
    &binary,
    &ihex,
};

}  // namespace

void oxl_init() {
  register_targets(all_targets);
}

}  // namespace marlkit
