#include "cli/link_commands.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "cli/command_files.h"
#include "cli/configuration_checks.h"
#include "cli/exit_codes.h"
#include "link/port_fault.h"
#include "link/radio_link.h"
#include "model/consistency_rules.h"
#include "model/image_codec.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/signal_wakeup.h"
#include "platform/terminal_guard.h"
#include "ui/keyboard.h"
#include "ui/ui.h"

namespace kt3 {

namespace {

using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The menu's windows open where the "EEPROM" items would stand, on a screen
// nobody sees.
constexpr int kItemColumn = 30;
constexpr int kItemRow = 3;

constexpr int kBarWidth = 20;
constexpr int kLinesPerImage = 4;
constexpr int kTimeColumns = 5;  // "12:34"
constexpr milliseconds kKeySlice{10};

// A set that stops taking or sending records is given the timeout, then the
// exchange its Esc.
constexpr std::string_view kNothingTaken = "le poste n'a accepté aucun enregistrement";
constexpr std::string_view kNothingSent = "le poste n'a envoyé aucun enregistrement";

std::int64_t msSince(Steady::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Steady::now() - start).count();
}

std::string minutesSeconds(std::int64_t ms) {
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

int recordsOf(const LinkProgress& progress) {
    return std::clamp(progress.recordsDone, 0, kImageRecords);
}

// Nothing is known of the pace before the first record.
std::string remainingTime(const LinkProgress& progress) {
    const int done = recordsOf(progress);
    if (done == 0) return "?:??";
    return minutesSeconds(progress.elapsedMs * (kImageRecords - done) / done);
}

}  // namespace

std::string progressBar(const LinkProgress& progress) {
    const int done = recordsOf(progress);
    const int filled = done * kBarWidth / kImageRecords;
    return std::string(progress.exchange) + " [" + std::string(filled, '#') +
           std::string(kBarWidth - filled, '-') + "] " + rightAligned(std::to_string(done), 3) +
           "/" + std::to_string(kImageRecords) + "  temps " +
           rightAligned(minutesSeconds(progress.elapsedMs), kTimeColumns) + ", reste " +
           rightAligned(remainingTime(progress), kTimeColumns);
}

std::string progressLine(const LinkProgress& progress) {
    const int done = recordsOf(progress);
    if (done == 0 || done % (kImageRecords / kLinesPerImage) != 0) return {};
    return std::string(progress.exchange) + " : " + std::to_string(done) + "/" +
           std::to_string(kImageRecords) + " enregistrements, temps " +
           minutesSeconds(progress.elapsedMs) + ", reste " + remainingTime(progress) + "\n";
}

namespace {

// Why an exchange was given the Esc that ends it.
enum class Stop { none, signal, silence };

struct SignalText {
    int signal;
    std::string_view text;
};
constexpr SignalText kStopSignals[] = {
    {SIGINT, "interrompu par Ctrl-C"},
    {SIGTERM, "arrêté par SIGTERM"},
    {SIGHUP, "arrêté : le terminal s'est fermé"},
};

std::string_view signalText(int signal) {
    for (const SignalText& s : kStopSignals)
        if (s.signal == signal) return s.text;
    return "interrompu par un signal";
}

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

// The alert's two lines as one: "Echec" / "dans la liaison" read on, a
// second sentence follows a colon ("Programmation abandonnée : le poste
// doit être reprogrammé").
std::string oneLine(const std::vector<std::string>& lines) {
    std::string text;
    for (std::string line : lines) {
        if (text.empty()) {
            text = line;
            continue;
        }
        if (isLower(line[0])) {
            text += " " + line;
            continue;
        }
        if (line.size() > 1 && line[0] >= 'A' && line[0] <= 'Z' && isLower(line[1]))
            line[0] = static_cast<char>(line[0] - 'A' + 'a');
        text += " : " + line;
    }
    return text;
}

std::string withoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The keyboard of an exchange nobody watches. It holds no key but the Esc
// it is given when a signal asks the program to stop or the set has been
// silent too long, so the link ends as it does when Esc is pressed in the
// menu. An alert waiting for its key is read off the screen instead of
// shown, and answered.
class UnattendedTerminal final : public Terminal {
  public:
    void watch(const Ui& ui) { ui_ = &ui; }

    // The set may stay silent for `limit` from now on, and again after each
    // answered().
    void allowSilence(std::chrono::seconds limit) {
        silenceLimit_ = limit;
        silentSince_ = Steady::now();
        watching_ = true;
    }
    void answered() { silentSince_ = Steady::now(); }
    void stopWatching() { watching_ = false; }

    Stop stop() const { return stop_; }
    // The first alert of the command: the one that says why.
    const std::optional<std::string>& alert() const { return alert_; }

    void present(const CellGrid&, int, int, std::uint16_t) override {}

    bool keyReady(int timeoutMs) override {
        const auto end = Steady::now() + milliseconds(std::max(timeoutMs, 0));
        for (;;) {
            if (escDue()) {
                escAnnounced_ = true;
                return true;
            }
            const auto now = Steady::now();
            if (timeoutMs >= 0 && now >= end) return false;
            std::this_thread::sleep_for(
                timeoutMs < 0 ? kKeySlice : std::min<Steady::duration>(kKeySlice, end - now));
        }
    }

    // The link takes a key it has seen waiting; anything else is an alert
    // waiting to be read.
    int takeKey() override {
        if (escAnnounced_ && escWaiting_) {
            escAnnounced_ = false;
            escWaiting_ = false;
            return key::Esc;
        }
        noteAlert();
        return key::Enter;
    }

    void bell() override {}
    void sound(int) override {}
    bool monochrome() const override { return true; }
    void restore() override {}

  private:
    void give(Stop why) {
        escWaiting_ = true;
        if (stop_ == Stop::none) stop_ = why;
    }

    // One Esc per cause, so that a flush of the keyboard comes to an end.
    bool escDue() {
        if (escWaiting_) return true;
        if (!signalSeen_ && signal_wakeup::pendingExit() != 0) {
            signalSeen_ = true;
            give(Stop::signal);
        } else if (watching_ && Steady::now() - silentSince_ >= silenceLimit_) {
            watching_ = false;
            give(Stop::silence);
        }
        return escWaiting_;
    }

    // The alert writes into its window's interior: the viewport while it
    // waits.
    void noteAlert() {
        if (ui_ == nullptr || alert_) return;
        const Viewport& v = ui_->viewport;
        std::vector<std::string> lines;
        for (int row = v.top; row <= v.bottom; ++row) {
            std::string bytes;
            for (int column = v.left; column <= v.right; ++column)
                bytes.push_back(static_cast<char>(
                    ui_->cells[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)]
                        .ch));
            if (std::string text = withoutBlanks(bytes); !text.empty())
                lines.push_back(cp437ToUtf8(text));
        }
        if (!lines.empty()) alert_ = oneLine(lines);
    }

    const Ui* ui_ = nullptr;
    std::chrono::seconds silenceLimit_{0};
    Steady::time_point silentSince_{};
    bool watching_ = false;
    bool signalSeen_ = false;
    bool escWaiting_ = false;
    bool escAnnounced_ = false;
    Stop stop_ = Stop::none;
    std::optional<std::string> alert_;
};

// The stop signals that whoever started the program had it ignore (nohup,
// a script's job in the background) were meant for others: they must not
// end an exchange with the set either.
class IgnoredStopSignals {
  public:
    IgnoredStopSignals() {
        for (const SignalText& s : kStopSignals) {
            struct sigaction current {};
            if (::sigaction(s.signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
                ignored_.push_back(s.signal);
        }
    }
    // Once the guard has taken the signals in hand.
    void keepIgnored() const {
        for (const int s : ignored_) std::signal(s, SIG_IGN);
    }

  private:
    std::vector<int> ignored_;
};

// What the "EEPROM" menu works with, headless: the link on COM1 standing
// for the given port, a screen nobody sees, Ctrl-C and SIGTERM turned into
// an Esc. The port is given back with its settings on the way out.
struct LinkSession {
    LinkSession(const std::string& port, int timeoutSeconds) : timeout(timeoutSeconds) {
        ignoredAtStart.keepIgnored();
        // A reader of the messages that has gone is no reason to leave the
        // set with half an image: the exchange goes on to its end unheard.
        std::signal(SIGPIPE, SIG_IGN);
        signal_wakeup::honourExitRequests(true);
        terminal.watch(ui);
        initSerial(state.serialPort, 0);
        state.serialPort.devicePaths = {port, ""};
    }
    ~LinkSession() {
        closePort(state.serialPort);
        signal_wakeup::honourExitRequests(false);
    }
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    IgnoredStopSignals ignoredAtStart;
    TerminalGuard signals;
    UnattendedTerminal terminal;
    UnattendedClock clock;
    Ui ui{terminal, clock};
    EepromImage image;
    Settings settings;
    LinkState state;
    RadioLink link{ui, image, settings, state, 0};
    std::chrono::seconds timeout;
    // What the set's silence means in the step under way.
    std::string silence;
};

// The progress of one exchange after another on the standard error.
class ProgressReport {
  public:
    explicit ProgressReport(CommandOutput& output) : output_(output) {}
    ~ProgressReport() { end(); }
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    void begin(std::string_view exchange) {
        end();
        exchange_ = exchange;
        start_ = Steady::now();
        if (output_.errIsTerminal()) {
            output_.err(progressBar({exchange_, 0, 0}) + "\r");
            barShown_ = true;
        }
    }
    void record(int done) {
        const LinkProgress progress{exchange_, done, msSince(start_)};
        if (barShown_)
            output_.err(progressBar(progress) + "\r");
        else
            output_.err(progressLine(progress));
    }
    // The bar keeps its line; what follows starts on a new one.
    void end() {
        if (barShown_) output_.err("\n");
        barShown_ = false;
    }

  private:
    CommandOutput& output_;
    std::string exchange_;
    Steady::time_point start_{};
    bool barShown_ = false;
};

std::string seconds(std::chrono::seconds s) {
    return std::to_string(s.count()) + " s";
}

// One of the menu's exchanges, its records reported and the set's silence
// watched.
void runExchange(LinkSession& session, ProgressReport& progress, std::string_view exchange,
                 std::string_view silence, const std::function<void()>& run) {
    progress.begin(exchange);
    session.silence = std::string(silence) + " depuis " + seconds(session.timeout);
    session.state.recordDone = [&](int done) {
        session.terminal.answered();
        // After an Esc the programming sends its last records unanswered:
        // the count no longer says what the set has taken.
        if (session.terminal.stop() == Stop::none) progress.record(done);
    };
    session.terminal.allowSilence(session.timeout);
    run();
    session.terminal.stopWatching();
    session.state.recordDone = nullptr;
    progress.end();
}

// The alert of a port fault is cut to its window, and a device's stable
// name (/dev/serial/by-id/...) fills most of that width: the line is made
// again from the same words around the whole name.
std::string portFaultLine(const SerialPort& port) {
    // A control byte, which no word of the alert holds, stands for the name.
    constexpr char kName = '\x01';
    SerialPort named;
    named.portIndex = port.portIndex;
    named.fault = port.fault;
    named.faultError = port.faultError;
    if (!port.devicePath.empty()) named.devicePath = std::string(1, kName);
    const PortFaultText text = portFaultText(named);
    std::vector<std::string> lines;
    for (const std::string& cp437 : {text.first, text.second}) {
        std::string line;
        std::size_t from = 0;
        for (std::size_t at = cp437.find(kName); at != std::string::npos;
             from = at + 1, at = cp437.find(kName, from))
            line += cp437ToUtf8(cp437.substr(from, at - from)) + port.devicePath;
        line += cp437ToUtf8(cp437.substr(from));
        if (std::string trimmed = withoutBlanks(line); !trimmed.empty()) lines.push_back(trimmed);
    }
    return oneLine(lines);
}

// Why it went wrong, each fact once: what stopped the exchange, what the
// link said, and what became of the set or the file.
std::string failureText(const LinkSession& session, std::string_view consequence) {
    std::vector<std::string> parts;
    switch (session.terminal.stop()) {
        case Stop::signal:
            parts.emplace_back(signalText(signal_wakeup::pendingExit()));
            break;
        case Stop::silence:
            parts.push_back(session.silence);
            break;
        case Stop::none:
            break;
    }
    // A port that failed has shown its own alert, and only that one.
    if (session.state.serialPort.fault != SerialFault::none)
        parts.push_back(portFaultLine(session.state.serialPort));
    else if (session.terminal.alert())
        parts.push_back(*session.terminal.alert());
    if (parts.empty()) parts.emplace_back("échec dans la liaison");
    if (!consequence.empty()) parts.emplace_back(consequence);
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ; ") + part;
    return text;
}

bool stopped(const LinkSession& session) {
    return session.terminal.stop() != Stop::none || session.terminal.alert();
}

// The connection screen's calls until the set answers, for at most the
// timeout.
bool connect(LinkSession& session, std::string_view command, CommandOutput& output,
             std::string_view consequence) {
    SerialPort& port = session.state.serialPort;
    const std::string path = devicePathFor(port, 0);
    if (path.empty()) {
        output.error(command,
                     "aucun port série trouvé : branchez l'adaptateur ou donnez le port avec "
                     "--port DEV");
        return false;
    }
    port.devicePaths[0] = path;
    output.err("connexion au poste sur " + path +
               " : entrez en mode personnalisation (Ctrl-C : abandon)\n");
    session.silence = "le poste ne répond pas après " + seconds(session.timeout) +
                      " : branchez-le et entrez en mode personnalisation";
    session.terminal.allowSilence(session.timeout);
    connectSet(session.link, kItemColumn, kItemRow);
    session.terminal.stopWatching();
    if (session.state.linkConnected && !stopped(session)) return true;
    output.error(command, failureText(session, consequence));
    return false;
}

std::string recordsText() {
    return std::to_string(kImageRecords) + " enregistrements";
}

}  // namespace

int runProgramCommand(const ProgramCommandArgs& args, CommandOutput& output) {
    constexpr std::string_view command = "program";
    const auto configuration = readConfiguration(command, args.file, output, ShortFile::notSent);
    if (!configuration) return batch_exit::kFailure;
    if (const ConsistencyRule* rule = firstFailingRule(configuration->settings)) {
        output.err(failingRuleText(*rule));
        output.error(command, args.file + " ne peut pas être programmée (règle " +
                                  std::to_string(rule->number) +
                                  " non respectée) ; rien n'a été envoyé au poste");
        return batch_exit::kFailure;
    }

    LinkSession session(args.port, args.timeoutSeconds);
    session.image = configuration->image;
    session.settings = configuration->settings;
    if (!connect(session, command, output, "rien n'a été envoyé au poste"))
        return batch_exit::kFailure;

    ProgressReport progress(output);
    // The menu's "Programmation": the image encoded from the settings over
    // the file's own bytes, then sent; every way but a confirmed end shows
    // an alert.
    runExchange(session, progress, "programmation", kNothingTaken,
                [&] { programmingScreen(session.link, kItemColumn, kItemRow); });
    if (stopped(session)) {
        // Without an alert the set confirmed the end before the Esc came.
        const bool programmed = !session.terminal.alert();
        output.error(
            command,
            failureText(session, programmed ? "la programmation était déjà terminée" : ""));
        return batch_exit::kFailure;
    }

    if (args.verify) {
        runExchange(session, progress, "vérification", kNothingSent,
                    [&] { verifySet(session.link, kItemColumn, kItemRow); });
        const std::optional<bool> same = session.state.setMatchesImage;
        if (same == false) {
            output.error(command, "le poste relu ne contient pas la configuration de " + args.file +
                                      " : recommencez la programmation");
            return batch_exit::kFailure;
        }
        if (!same || stopped(session)) {
            output.error(
                command,
                failureText(session, "le poste a été programmé mais n'a pas pu être vérifié"));
            return batch_exit::kFailure;
        }
    }
    output.out(args.file + " : poste programmé" + (args.verify ? " et vérifié" : "") + " (" +
               recordsText() + ")\n");
    return batch_exit::kSuccess;
}

int runReadCommand(const ReadCommandArgs& args, CommandOutput& output) {
    constexpr std::string_view command = "read";
    const std::string notWritten = args.output + " n'a pas été écrit";
    LinkSession session(args.port, args.timeoutSeconds);
    if (!connect(session, command, output, notWritten)) return batch_exit::kFailure;

    // The menu's "Lecture" into an image of its own: only a reading that
    // brought every address decodes it and says so.
    bool complete = false;
    session.state.configurationRead = [&] { complete = true; };
    ProgressReport progress(output);
    runExchange(session, progress, "lecture", kNothingSent,
                [&] { readingScreen(session.link, kItemColumn, kItemRow); });
    if (!complete || stopped(session)) {
        output.error(command, failureText(session, notWritten));
        return batch_exit::kFailure;
    }
    if (!saveConfiguration(command, args.output, session.image, output))
        return batch_exit::kFailure;
    output.out(args.output + " : configuration du poste lue (" + recordsText() + ")\n");
    return batch_exit::kSuccess;
}

int runVerifyCommand(const VerifyCommandArgs& args, CommandOutput& output) {
    constexpr std::string_view command = "verify";
    const auto configuration = readConfiguration(command, args.file, output);
    if (!configuration) return batch_exit::kFailure;

    LinkSession session(args.port, args.timeoutSeconds);
    session.image = configuration->image;
    session.settings = configuration->settings;
    // As the menu's "Vérification": the set is compared with the image the
    // settings encode.
    encodeImage(session.settings, session.image);
    if (!connect(session, command, output, "")) return batch_exit::kFailure;

    ProgressReport progress(output);
    runExchange(session, progress, "vérification", kNothingSent,
                [&] { verifySet(session.link, kItemColumn, kItemRow); });
    const std::optional<bool> same = session.state.setMatchesImage;
    if (same == false) {
        output.error(command, "le poste ne contient pas la configuration de " + args.file);
        return batch_exit::kFailure;
    }
    if (!same || stopped(session)) {
        output.error(command, failureText(session, ""));
        return batch_exit::kFailure;
    }
    output.out(args.file + " : le poste contient cette configuration\n");
    return batch_exit::kSuccess;
}

}  // namespace kt3
