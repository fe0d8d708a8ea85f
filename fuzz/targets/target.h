// What is fuzzed. A target is a list of jobs; each works on the file `input_name` in the current
// directory, beside which lie the files made from fuzz/fixtures.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marlkit::fuzz {

inline constexpr char input_name[] = "input";

struct job {
  std::string description;
  std::function<void()> run;
};

struct target {
  std::string_view name;
  std::vector<job> jobs;
};

// Their jobs return, and leave nothing behind, so that one process can run them again and again.
std::vector<target> reader_targets();

// Their jobs are whole runs of a program, which end the process.
std::vector<target> program_targets();

// Ends the process if there is none of that name.
target choose_target(const std::vector<target>& targets, std::string_view name);

// For the harness's own failures, which say nothing about the input.
[[noreturn]] void give_up(std::string_view what);

void write_file(const std::string& path, std::string_view contents);

}  // namespace marlkit::fuzz
