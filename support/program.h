// The start and the end that all programs share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marlkit {

// Opens the message catalogue, makes running out of memory and outgrowing the file-size limit
// ordinary reported failures, and returns the arguments (the program's name first) with response
// files expanded.
std::vector<std::string> start_program(int argc, char** argv, const char* domain);

// The program's name as it was invoked; empty before start_program.
const char* program_name();

// Handlers run newest first, each at most once, and may themselves call xexit.
void xatexit(std::function<void()> handler);

// The way out of every program: runs the exit handlers, checks that the standard output was
// written (else a message and a failure status) and ends the process without unwinding.
[[noreturn]] void xexit(int status);

// Processor time used so far, in microseconds.
int64_t get_run_time();

// Bytes of heap taken from the system so far.
int64_t get_data_size();

// The host's text for an error number.
std::string xstrerror(int error_number);

}  // namespace marlkit
