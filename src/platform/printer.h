#pragma once
// The printer port. The report went to LPT1 byte for byte; here it goes to
// a file or a device path, written raw in CP437 just as the printer port
// received it, or to the system's print spooler (the `lp` command), which
// is given the same text in UTF-8.
//
// Nothing is opened until a report is printed: binding the destination at
// start-up only records it.
#include <sys/types.h>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>

namespace kt3 {

// The file the report goes to when no spooler is found: in the current
// directory, beside the program's other files.
inline constexpr std::string_view kDefaultPrinterFile = "LPT1.TXT";
// "lp:" or "lp:QUEUE" names the spooler; anything else is a path.
inline constexpr std::string_view kSpoolerPrefix = "lp:";
inline constexpr std::string_view kSpoolerCommand = "lp";

struct PrinterDestination {
    enum class Kind { file, spooler };
    Kind kind = Kind::file;
    std::string path = std::string(kDefaultPrinterFile);  // the file or device
    std::string queue;  // the spooler's queue; empty: its default queue

    friend bool operator==(const PrinterDestination&, const PrinterDestination&) = default;
};

// What --printer or KT3_PRINTER said. Empty: the spooler when an `lp`
// command lies on searchPath (the form of $PATH), otherwise LPT1.TXT.
PrinterDestination printerDestination(std::string_view text, std::string_view searchPath);

// The destination text names itself: "lp:" and a queue (none: the default
// one), or a file or device; nothing for an empty text, whose destination is
// each system's own.
std::optional<PrinterDestination> namedPrinterDestination(std::string_view text);

// The executable file called `name` in the first folder of searchPath that
// holds one, or "" when none does. An empty entry of the path stands for
// the current directory, as for the shell.
std::string findCommand(std::string_view name, std::string_view searchPath);

// $PATH, or the system's default search path when it is unset.
std::string processSearchPath();

// How a print job ended.
enum class PrintStatus {
    printed,
    // The destination cannot be opened, `lp` is missing, or it refused
    // the job (it ended with an error): nothing was printed.
    notReady,
    // A write failed in the middle of the report (disk full, device gone,
    // the spooler died or stopped reading): part of it may be out.
    failed,
};

// One report on its way to the printer. Writes never raise SIGPIPE, never
// block for good (a destination that takes nothing for kStallMs fails) and
// never end the program.
class PrinterJob {
  public:
    static constexpr int kStallMs = 30000;

    PrinterJob() = default;
    // An unfinished job is ended as finish() would.
    ~PrinterJob();
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;

    // The printer check: opens the file or device for writing (appending,
    // as paper piles up in a printer's tray), or starts `lp` with
    // `-d QUEUE` when a queue is named, its output thrown away. False:
    // not ready, nothing was created.
    bool open(const PrinterDestination& destination);

    // Sends CP437 text (turned into UTF-8 with plain line ends for the
    // spooler). False once a write has failed; later calls send nothing.
    bool send(std::string_view cp437);

    // Closes the destination and, for the spooler, waits for `lp` to end.
    PrintStatus finish();

  private:
    bool writeAll(std::string_view bytes);
    PrintStatus waitForSpooler();
    void restoreChildAction();

    int fd_ = -1;
    pid_t spooler_ = -1;
    // SIGCHLD as the program found it, put back once lp is reaped: a parent
    // that ignored it would have the kernel reap lp and hide its status.
    struct sigaction childAction_ {};
    bool childActionSaved_ = false;
    bool toSpooler_ = false;
    bool writeFailed_ = false;
};

}  // namespace kt3
