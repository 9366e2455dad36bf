// I/O results, run-time errors and the end of the program.
#pragma once

#include <string>
#include <string_view>

// Checked I/O ({$I+}, the default): a failed operation ends the program with
// a run-time error. Unchecked ({$I-}): the error code waits for IOResult and
// every file operation does nothing while a code waits, as the old run time.
void SetIOChecks(bool on);
bool IOChecks();
// {$I-} for a scope:  { IOChecksOff off; Reset(f); if (IOResult() != 0) ... }
class IOChecksOff {
 public:
  IOChecksOff() : saved_(IOChecks()) { SetIOChecks(false); }
  ~IOChecksOff() { SetIOChecks(saved_); }
  IOChecksOff(const IOChecksOff&) = delete;
  IOChecksOff& operator=(const IOChecksOff&) = delete;

 private:
  bool saved_;
};
// The code of the last failed operation (0: none), and clears it.
int IOResult();

// The DOS error code of a host file operation that failed with host_errno on
// host_path: 2 file not found (3, path not found, when its folder is missing
// or a part of the path is no folder), 4 too many open files, 17 not the
// same device, 29 write fault (no room, a device error), 5 access denied
// for the rest.
int DosErrorCode(int host_errno, const std::string& host_path);

// Standard texts of the run-time error codes ("File not found" for 2, ...).
const char* RunErrorText(int code);
// Ends the program: "Runtime error N: <what>" (what empty: the standard text)
// on the text screen and on standard error, exit status N.
[[noreturn]] void RunError(int code, std::string_view what = {});
// Writes a line of the programs' text to standard error, in UTF-8 for the host.
void WriteErrorLine(std::string_view text);
// Ends the program with the exit status.
[[noreturn]] void Halt(int code = 0);
