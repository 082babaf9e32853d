#pragma once
// Where a batch command writes: its result on the standard output, its
// messages on the standard error. Commands see this interface only, so that
// a test reads what a command wrote without a process around it.
#include <cstdio>
#include <string>
#include <string_view>

namespace kt3 {

class CommandOutput {
  public:
    virtual ~CommandOutput() = default;

    // The command's result, bytes as they are (UTF-8 text, or the raw
    // CP437 of a report).
    virtual void out(std::string_view bytes) = 0;
    // Messages for the technician, UTF-8. A message line ends with "\n";
    // a progress line redrawn in place ends with "\r" instead.
    virtual void err(std::string_view text) = 0;
    // True when the standard error is a terminal: a progress bar may then
    // be redrawn in place; otherwise progress goes out as plain lines.
    virtual bool errIsTerminal() const = 0;
    // False once writing the result has failed (a full disk behind a
    // redirection, a closed pipe): the command must not report success.
    virtual bool outputFailed() const = 0;

    // "kt3prog COMMAND : TEXT" on a line of its own: how every command
    // says why it refuses or fails.
    void error(std::string_view command, std::string_view text);
};

// The process's own standard output and error.
class StandardOutput final : public CommandOutput {
  public:
    StandardOutput();
    void out(std::string_view bytes) override;
    void err(std::string_view text) override;
    bool errIsTerminal() const override { return errIsTerminal_; }
    // Flushes what is still buffered; a failure then counts too.
    bool outputFailed() const override;

  private:
    bool errIsTerminal_;
    bool failed_ = false;
};

// Kept in memory, for tests.
class CapturedOutput final : public CommandOutput {
  public:
    explicit CapturedOutput(bool terminal = false) : terminal_(terminal) {}
    void out(std::string_view bytes) override { stdout_ += bytes; }
    void err(std::string_view text) override { stderr_ += text; }
    bool errIsTerminal() const override { return terminal_; }
    bool outputFailed() const override { return false; }

    const std::string& standardOutput() const { return stdout_; }
    const std::string& standardError() const { return stderr_; }

  private:
    bool terminal_;
    std::string stdout_;
    std::string stderr_;
};

}  // namespace kt3
