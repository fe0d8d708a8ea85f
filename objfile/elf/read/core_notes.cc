#include "objfile/elf/read/core_notes.h"

#include "objfile/elf/file_record.h"
#include "support/ascii.h"
#include "support/byte_reader.h"
#include "support/format.h"

namespace marlkit {
namespace {

enum netbsd_note : uint32_t { netbsd_procinfo = 1, netbsd_regs = 33, netbsd_fpregs = 35 };

enum openbsd_note : uint32_t {
  openbsd_procinfo = 10,
  openbsd_auxv = 11,
  openbsd_regs = 20,
  openbsd_fpregs = 21,
  openbsd_xfpregs = 22,
  openbsd_wcookie = 23,
};

enum qnx_note : uint32_t { qnx_info = 7, qnx_status = 8, qnx_regs = 9, qnx_fpregs = 10 };

enum win32_record : uint32_t { win32_process = 1, win32_thread = 2, win32_module = 3 };

// Where the fields of a process information note lie.
struct procinfo_layout {
  size_t signal;
  size_t pid;
  size_t command;
};
constexpr procinfo_layout netbsd_layout = {.signal = 0x08, .pid = 0x50, .command = 0x7c};
constexpr procinfo_layout openbsd_layout = {.signal = 0x08, .pid = 0x20, .command = 0x48};
constexpr size_t max_command_length = 31;

constexpr uint32_t qnx_current_thread_flag = 0x80;
constexpr size_t win32_status_size = 728;
constexpr size_t win32_context_offset = 12;
constexpr size_t win32_context_size = 716;
constexpr unsigned word_alignment_power = 2;

class core_note_reader {
 public:
  core_note_reader(object_file& file, const elf_note& note)
      : file_(file),
        core_(elf_data(file).core),
        note_(note),
        in_(note.descriptor, file.header_order()) {}

  bool read() {
    const std::string_view name = note_.name();
    if (name.starts_with("NetBSD-CORE"))
      return read_netbsd();
    if (name.starts_with("OpenBSD"))
      return read_openbsd();
    if (name.starts_with("QNX"))
      return read_qnx();
    if (name.starts_with("SPU/"))
      return read_spu();
    return read_common();
  }

 private:
  uint32_t word_at(size_t offset) {
    in_.seek(offset);
    return in_.u32();
  }

  // A section that presents the note's descriptor.
  section_record* make_section(std::string_view name) {
    section_record* section = oxl_make_section_anyway(file_, name, CONTENTS);
    if (section) {
      section->size = note_.descriptor.size();
      section->filepos = note_.descriptor_position;
      section->alignment_power = word_alignment_power;
    }
    return section;
  }

  // The first thread's section also goes by the name without a thread number.
  bool offer_plain_name(std::string_view name, const section_record& numbered) {
    if (oxl_get_section_by_name(file_, name))
      return true;
    section_record* plain = make_section(name);
    if (plain) {
      plain->size = numbered.size;
      plain->filepos = numbered.filepos;
    }
    return plain != nullptr;
  }

  bool make_pseudosection(std::string_view name) {
    const auto id = static_cast<int32_t>((static_cast<uint32_t>(core_.lwpid) << 16) + core_.pid);
    const section_record* section = make_section(format("%s/%d", name, id));
    return section && offer_plain_name(name, *section);
  }

  bool read_procinfo(const procinfo_layout& layout) {
    core_.signal = word_at(layout.signal);
    core_.pid = word_at(layout.pid);
    in_.seek(layout.command);
    if (!in_.ok())
      return false;
    core_.command = file_.arena.copy(in_.c_string().substr(0, max_command_length));
    return true;
  }

  bool read_netbsd() {
    if (const size_t at = note_.name().find('@'); at != std::string_view::npos)
      core_.lwpid = static_cast<int32_t>(parse_signed(note_.name().substr(at + 1), 10).value);
    switch (note_.type) {
      case netbsd_procinfo:
        return read_procinfo(netbsd_layout) && make_pseudosection(".note.netbsdcore.procinfo");
      case netbsd_regs: return make_pseudosection(".reg");
      case netbsd_fpregs: return make_pseudosection(".reg2");
      default: return true;
    }
  }

  bool read_openbsd() {
    switch (note_.type) {
      case openbsd_procinfo: return read_procinfo(openbsd_layout);
      case openbsd_regs: return make_pseudosection(".reg");
      case openbsd_fpregs: return make_pseudosection(".reg2");
      case openbsd_xfpregs: return make_pseudosection(".reg-xfp");
      case openbsd_auxv: return make_section(".auxv");
      case openbsd_wcookie: return make_section(".wcookie");
      default: return true;
    }
  }

  bool read_qnx() {
    switch (note_.type) {
      case qnx_info: return make_pseudosection(".qnx_core_info");
      case qnx_status: return read_qnx_status();
      case qnx_regs: return read_qnx_registers(".reg");
      case qnx_fpregs: return read_qnx_registers(".reg2");
      default: return true;
    }
  }

  bool read_qnx_status() {
    core_.pid = in_.s32();
    core_.qnx_thread = in_.u32();
    const uint32_t flags = in_.u32();
    in_.skip(sizeof(uint16_t));  // why the thread stopped
    const int16_t signal = in_.s16();
    if (!in_.ok())
      return false;
    if (signal > 0)
      core_.signal = signal;
    if (signal > 0 || (flags & qnx_current_thread_flag))
      core_.lwpid = static_cast<int32_t>(core_.qnx_thread);
    const section_record* section = make_section(format(".qnx_core_status/%ld", core_.qnx_thread));
    return section && offer_plain_name(".qnx_core_status", *section);
  }

  bool read_qnx_registers(std::string_view name) {
    const section_record* section = make_section(format("%s/%ld", name, core_.qnx_thread));
    return section && (core_.lwpid != core_.qnx_thread || offer_plain_name(name, *section));
  }

  bool read_spu() {
    section_record* section = make_section(note_.name().substr(0, note_.stored_name.size() - 1));
    if (section)
      section->alignment_power = 1;
    return section != nullptr;
  }

  bool read_win32_status() {
    if (note_.descriptor.size() < win32_status_size || !note_.name().starts_with("win32"))
      return true;
    switch (word_at(0)) {
      case win32_process:
        core_.pid = word_at(8);
        core_.signal = word_at(12);
        return true;
      case win32_thread: return read_win32_thread(word_at(8));
      case win32_module: return make_section(format(".module/%08lx", word_at(4)));
      default: return true;
    }
  }

  bool read_win32_thread(uint32_t thread) {
    section_record* section = make_section(format(".reg/%ld", thread));
    if (!section)
      return false;
    section->size = win32_context_size;
    section->filepos += win32_context_offset;
    return thread == 0 || offer_plain_name(".reg", *section);
  }

  // The layout of status and process notes depends on the machine, and no back end gives one.
  bool read_common() {
    switch (note_.type) {
      case NT_FPREGSET: return make_pseudosection(".reg2");
      case NT_AUXV: return make_section(".auxv");
      case NT_WIN32PSTATUS: return read_win32_status();
      default: break;
    }
    for (const register_note_kind& kind : register_note_kinds) {
      if (note_.type == kind.type && note_.is_named(kind.note_name))
        return make_pseudosection(kind.section_name);
    }
    return true;
  }

  object_file& file_;
  elf_core_facts& core_;
  const elf_note& note_;
  byte_reader in_;
};

}  // namespace

bool read_core_note(object_file& file, const elf_note& note) {
  return core_note_reader(file, note).read();
}

}  // namespace marlkit
