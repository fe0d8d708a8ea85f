#include "objfile/core/object_file.h"

#include <fcntl.h>

#include <algorithm>
#include <tuple>

#include "objfile/core/host_file.h"
#include "objfile/core/recognition.h"
#include "objfile/core/target_choice.h"
#include "support/ascii.h"

namespace marlkit {
namespace {

uint32_t next_file_id = 0;

io_direction direction_of(std::string_view mode) {
  if (contains(mode, '+'))
    return io_direction::both;
  return mode.starts_with('r') ? io_direction::read : io_direction::write;
}

// `open_storage` is called only when the target is known.
template <class Open>
unique_object_file open_with(const std::string& name, target_name target, io_direction direction,
                             Open open_storage) {
  auto file = std::make_unique<object_file>(name, direction);
  if (!oxl_find_target(target, file.get()))
    return nullptr;
  file->io_ops = open_storage();
  if (!file->io_ops)
    return oxl_fail(library_error::system_call, nullptr);
  return file;
}

bool write_contents(object_file& file) {
  switch (file.format) {
    case object_format::object: return file.target->write_object(file);
    case object_format::archive: return file.target->write_archive(file);
    case object_format::core: return file.target->write_core(file);
    case object_format::unknown: break;
  }
  return oxl_fail(library_error::invalid_operation);
}

bool prepare_format(object_file& file) {
  switch (file.format) {
    case object_format::object: return file.target->make_object(file);
    case object_format::archive: return file.target->make_archive(file);
    case object_format::core: return file.target->make_core(file);
    case object_format::unknown: break;
  }
  return oxl_fail(library_error::invalid_operation);
}

void add_execute_permission(const std::string& name) {
  file_status status{};
  if (stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return;
  // The mask can only be read by setting it.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(name.c_str(), (status.st_mode | (0111 & ~mask)) & 0777);
}

}  // namespace

object_file::object_file(std::string_view name, io_direction initial_direction)
    : id(next_file_id++), file_name(name), direction(initial_direction) {}

object_file::~object_file() {
  release_pseudo_sections(*this);
}

unique_object_file oxl_openr(const std::string& name, target_name target) {
  return oxl_fopen(name, target, "r");
}

unique_object_file oxl_openw(const std::string& name, target_name target) {
  return open_with(name, target, io_direction::write, [&] {
    // A running program or another link to the old file stays intact. An empty file is kept: it
    // may be a temporary one that somebody made with care.
    file_status status{};
    if (stat(name.c_str(), &status) == 0 && status.st_size != 0)
      unlink_if_ordinary(name);
    return host_file::open(name, "w+");
  });
}

unique_object_file oxl_fopen(const std::string& name, target_name target, const char* mode,
                             std::optional<int> descriptor) {
  return open_with(name, target, direction_of(mode), [&] {
    return descriptor ? host_file::adopt(unique_file(fdopen(*descriptor, mode)))
                      : host_file::open(name, mode);
  });
}

unique_object_file oxl_fdopenr(const std::string& name, target_name target, int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags == -1)
    return oxl_fail(library_error::system_call, nullptr);
  return oxl_fopen(name, target, (flags & O_ACCMODE) == O_RDONLY ? "r" : "r+", descriptor);
}

unique_object_file oxl_openstreamr(const std::string& name, target_name target,
                                   unique_file& stream) {
  return open_with(name, target, io_direction::read,
                   [&] { return host_file::adopt(std::move(stream)); });
}

unique_object_file oxl_openr_iovec(const std::string& name, target_name target,
                                   std::unique_ptr<file_io_ops> reader) {
  return open_with(name, target, io_direction::read, [&] { return std::move(reader); });
}

unique_object_file oxl_create(std::string_view name, const object_file& template_file) {
  auto file = std::make_unique<object_file>(name, io_direction::none);
  file->target = template_file.target;
  return oxl_set_format(*file, object_format::object) ? std::move(file) : nullptr;
}

unique_object_file _oxl_new_oxl_contained_in(object_file& archive, std::string_view name) {
  auto member = std::make_unique<object_file>(name, io_direction::read);
  member->target = archive.target;
  member->target_is_default = archive.target_is_default;
  // Only the outermost archive has storage.
  member->containing_archive = archive.containing_archive ? archive.containing_archive : &archive;
  return member;
}

bool oxl_close(unique_object_file& file) {
  if (file->is_writable() && !write_contents(*file))
    return false;
  return oxl_close_all_done(std::move(file));
}

bool oxl_close_all_done(unique_object_file file) {
  if (!oxl_cache_close(*file))
    return false;
  if (file->direction == io_direction::write && file->has(EXEC_P | DYNAMIC) &&
      !file->has(IN_MEMORY))
    add_execute_permission(file->file_name);
  return true;
}

bool oxl_cache_close(object_file& file) {
  return !file.io_ops || file.io_ops->close() || oxl_fail(library_error::system_call);
}

bool oxl_cache_close_all() {
  return host_file::close_all() || oxl_fail(library_error::system_call);
}

bool oxl_make_writable(object_file& file) {
  if (file.direction != io_direction::none)
    return oxl_fail(library_error::invalid_operation);
  file.io_ops = std::make_unique<memory_image>();
  file.file_flags |= IN_MEMORY;
  file.direction = io_direction::write;
  file.position = 0;
  return true;
}

bool oxl_make_readable(object_file& file) {
  if (file.direction != io_direction::write || !file.has(IN_MEMORY))
    return oxl_fail(library_error::invalid_operation);
  if (!write_contents(file))
    return false;

  _oxl_free_cached_info(file);
  file.direction = io_direction::read;
  file.position = 0;
  file.output_started = false;
  file.mod_time_set = false;
  file.target_is_default = true;
  // The caller learns from file.format whether the image is an object.
  std::ignore = oxl_check_format(file, object_format::object);
  return true;
}

void _oxl_free_cached_info(object_file& file) {
  release_pseudo_sections(file);
  file.format = object_format::unknown;
  file.file_flags &= IN_MEMORY;
  file.arch = &unknown_architecture;
  file.sections = {};
  file.out_symbols = {};
  file.symbol_count = 0;
  file.format_data.reset();
  file.user_data = nullptr;
  file.arena.clear();
}

bool oxl_set_format(object_file& file, object_format format) {
  if (file.is_readable())
    return oxl_fail(library_error::invalid_operation);
  if (file.format != object_format::unknown)
    return file.format == format;
  file.format = format;
  if (prepare_format(file))
    return true;
  file.format = object_format::unknown;
  return false;
}

bool oxl_set_file_flags(object_file& file, object_flags flags) {
  if (file.format != object_format::object)
    return oxl_fail(library_error::wrong_format);
  if (file.is_readable())
    return oxl_fail(library_error::invalid_operation);
  // Where the bytes lie is not the caller's to change.
  file.file_flags = (flags & ~IN_MEMORY) | (file.file_flags & IN_MEMORY);
  return (flags & ~file.target->allowed_file_flags) == 0 ||
         oxl_fail(library_error::invalid_operation);
}

bool oxl_set_arch_mach(object_file& file, architecture arch, uint64_t mach) {
  return file.target->set_arch_mach(file, arch, mach);
}

void oxl_append_vma(const object_file& file, std::string& out, uint64_t value) {
  if (file.target->arch_size().value_or(file.arch->bits_per_address) <= 32)
    append_hex(out, static_cast<uint32_t>(value), 8);
  else
    append_hex(out, value, 16);
}

std::string oxl_sprintf_vma(const object_file& file, uint64_t value) {
  std::string digits;
  oxl_append_vma(file, digits, value);
  return digits;
}

std::optional<std::string> oxl_demangle(const object_file* file, std::string_view name,
                                        demangling_style style) {
  const bool has_lead = file && name.starts_with(file->target->symbol_leading_char);
  name.remove_prefix(has_lead ? 1 : 0);

  const size_t start = std::min(name.find_first_not_of(".$"), name.size());
  const size_t end = std::min(name.find('@'), name.size());
  if (const std::optional<std::string> plain =
          cplus_demangle(name.substr(start, end - start), style))
    return concat({name.substr(0, start), *plain, name.substr(end)});
  return has_lead ? std::optional<std::string>(name) : std::nullopt;
}

bool _oxl_generic_verify_endian_match(const object_file& input, const object_file& output) {
  const byte_order order = input.data_order();
  if (order == output.data_order() || order == byte_order::unknown ||
      output.data_order() == byte_order::unknown)
    return true;
  oxl_report(order == byte_order::big
                 ? "%B: compiled for a big endian system and target is little endian"
                 : "%B: compiled for a little endian system and target is big endian",
             input);
  return oxl_fail(library_error::wrong_format);
}

}  // namespace marlkit
