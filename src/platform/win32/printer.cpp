// The printer port on Windows: a file, or a device the system names as one
// ("LPT1", a shared printer "\\server\printer"), written raw in CP437 as
// the printer port received it. There is no `lp` spooler here: "lp:" names
// a printer that is never ready, and the default is RAPPORT.TXT.
#include "platform/printer.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/native_text.h"
#include "platform/win32/wide_text.h"

namespace kt3 {

namespace {

struct HandleClose {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using EventHandle = std::unique_ptr<void, HandleClose>;

HANDLE handleOf(int fd) {
    const intptr_t h = ::_get_osfhandle(fd);
    return h == -1 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(h);
}

bool isFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// LPT1.TXT, the POSIX side's file, is the parallel port itself on Windows:
// a device name stays one whatever extension follows it.
constexpr std::string_view kPrinterFile = "RAPPORT.TXT";

}  // namespace

// As the command interpreter finds one: in each folder of the path (";"
// between them), the name as given when it has an extension, otherwise
// with each extension of %PATHEXT%.
std::string findCommand(std::string_view name, std::string_view searchPath) {
    if (name.empty()) return "";
    std::vector<std::string> names;
    if (name.find('.') != std::string_view::npos) names.emplace_back(name);
    std::string extensions = environmentValue("PATHEXT");
    if (extensions.empty()) extensions = ".COM;.EXE;.BAT;.CMD";
    for (std::size_t start = 0; start <= extensions.size();) {
        const std::size_t end = std::min(extensions.find(';', start), extensions.size());
        if (end > start) names.push_back(std::string(name) + extensions.substr(start, end - start));
        start = end + 1;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = searchPath.find(';', start);
        std::string folder(searchPath.substr(start, end - start));
        if (folder.empty()) folder = ".";
        for (const std::string& candidate : names) {
            const std::string path = folder + "\\" + candidate;
            if (isFile(win32::widen(path))) return path;
        }
        if (end == std::string_view::npos) return "";
        start = end + 1;
    }
}

std::string processSearchPath() {
    return environmentValue("PATH");
}

PrinterDestination printerDestination(std::string_view text, std::string_view) {
    if (std::optional<PrinterDestination> named = namedPrinterDestination(text)) return *named;
    PrinterDestination destination;
    destination.path = std::string(kPrinterFile);
    return destination;
}

PrinterJob::~PrinterJob() {
    finish();
}

bool PrinterJob::open(const PrinterDestination& destination) {
    finish();
    writeFailed_ = false;
    toSpooler_ = destination.kind == PrinterDestination::Kind::spooler;
    if (toSpooler_) return false;
    // Overlapped, so that a device that takes nothing (a printer switched
    // off) is given up after kStallMs instead of holding the program.
    const HANDLE file = ::CreateFileW(win32::widen(destination.path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_APPEND);
    if (fd_ < 0) ::CloseHandle(file);
    return fd_ >= 0;
}

bool PrinterJob::send(std::string_view cp437) {
    if (fd_ < 0 || writeFailed_) return false;
    writeFailed_ = !writeAll(cp437);
    return !writeFailed_;
}

bool PrinterJob::writeAll(std::string_view bytes) {
    const HANDLE file = handleOf(fd_);
    const EventHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (file == INVALID_HANDLE_VALUE || done == nullptr) return false;
    while (!bytes.empty()) {
        OVERLAPPED at{};
        at.Offset = at.OffsetHigh = 0xFFFFFFFF;  // the end of a file; a device has none
        at.hEvent = done.get();
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 16));
        if (!::WriteFile(file, bytes.data(), chunk, nullptr, &at) &&
            ::GetLastError() != ERROR_IO_PENDING)
            return false;
        if (::WaitForSingleObject(done.get(), kStallMs) != WAIT_OBJECT_0) {
            ::CancelIoEx(file, &at);
            DWORD ignored = 0;
            ::GetOverlappedResult(file, &at, &ignored, TRUE);
            return false;
        }
        DWORD written = 0;
        if (!::GetOverlappedResult(file, &at, &written, FALSE) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// No spooler is ever started here.
PrintStatus PrinterJob::waitForSpooler() {
    return PrintStatus::notReady;
}

void PrinterJob::restoreChildAction() {}

PrintStatus PrinterJob::finish() {
    if (fd_ < 0) return PrintStatus::notReady;
    const bool closed = ::_close(fd_) == 0;
    fd_ = -1;
    return writeFailed_ || !closed ? PrintStatus::failed : PrintStatus::printed;
}

}  // namespace kt3
