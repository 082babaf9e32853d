#pragma once
// The exit codes of the batch commands.
namespace kt3::batch_exit {

inline constexpr int kSuccess = 0;
// Refused or failed: the configuration breaks a rule, a file cannot be
// read or written, the set did not answer, two configurations differ.
inline constexpr int kFailure = 1;
// The command line itself is wrong: an unknown option, a missing value or
// operand, a value out of its range.
inline constexpr int kUsage = 2;

}  // namespace kt3::batch_exit
