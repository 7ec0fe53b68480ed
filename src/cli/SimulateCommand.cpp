// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/DocumentSession.h"
#include "compiler/CodeFileReader.h"
#include "platform/AtomicFile.h"
#include "sim/CodeImage.h"
#include "sim/Machine.h"
#include "sim/Program.h"
#include "sim/Script.h"
#include "sim/ScriptRun.h"

#include <optional>
#include <variant>
#include <vector>

namespace velmora::cli {

namespace {

// Implements simulate. It parses the options into an Arguments record and validates the trace
// mode, watch addresses, level-2 step count and VCD destination. It then loads the code to run,
// the script and the optional parameters. The code comes from LoadCode, either a code file or the
// converted ladder, and is loaded into a sim::Program that a sim::Machine runs. Parameters are
// written into the machine before RunScript drives it. The exit status combines failed
// expectations, a failed VCD write and a run-time fault, with a fault taking precedence.
constexpr std::string_view Help =
    "Usage: velmora-cli simulate LADDER SCRIPT [--trace changes|ticks|none] [--watch ADDR,...]\n"
    "                            [--params FILE] [--level2-steps N] [--vcd FILE] [--code]\n"
    "\n"
    "Runs the ladder's code on the virtual controller in virtual time, a tick every 8 ms, as\n"
    "the script says, and checks the script's expectations. LADDER is converted first, exactly\n"
    "as 'convert' does; a name ending in .dat, or --code, is read as a binary code file.\n"
    "\n"
    "The script, one statement a line ('#' starts a comment):\n"
    "  option level2-steps N | option axis-time MS | option max-steps N\n"
    "  at TIME set ADDR=VALUE          at TIME pulse BIT WIDTH\n"
    "  at TIME force BIT=0|1           at TIME unforce BIT\n"
    "  at TIME expect ADDR=VALUE       during TIME..TIME expect ADDR=VALUE\n"
    "  end TIME                        (default: the last time named, plus 8 ms)\n"
    "TIME is an integer followed by ms or s. ADDR is a bit (X000.1), a byte (R100), a word\n"
    "(D010, T005, C000, DC000, DT005) or two bytes (R100:w). VALUE is decimal or 0x hexadecimal.\n"
    "Stimuli act before level 1 of the first tick starting at or after their time; 'at ...\n"
    "expect' checks the state after the last tick starting at or before its time.\n"
    "\n"
    "  --trace MODE       changes (default): a line per traced address that changed in a tick,\n"
    "                     \"56ms k=7  R010.0 0->1\"; ticks: a line per tick with every traced\n"
    "                     value; none: no trace lines\n"
    "  --watch ADDR,...   traced besides the addresses the script expects values of\n"
    "  --params FILE      parameters written after power-on, lines such as T005=50 (D, T, C, K)\n"
    "  --level2-steps N   records a level-2 slice runs before it stops at a network end (0: all\n"
    "                     of level 2 every tick); over the script's option, default 1000\n"
    "  --vcd FILE         also write the traced addresses as a Value Change Dump\n"
    "  --code             read LADDER as a binary code file whatever its name\n"
    "\n"
    "A failed expectation prints \"FAIL line 7: at 56ms R010.0 expected 1 got 0\"; the last line\n"
    "is \"N passed, M failed\". A script error is printed as \"SCRIPT:LINE: message\".\n"
    "\n"
    "Exit status: 0 every expectation met, 1 an expectation failed, 2 a file that could not be\n"
    "read, parsed or written, a ladder that does not convert, code that cannot run, a script\n"
    "error or bad arguments, 3 a run-time fault (printed on standard error with its time, tick,\n"
    "step and ladder row).\n";

// Beside the statuses every command shares.
constexpr int ExitExpectationFailed = 1;
// Used only for a run-time fault, which overrides every other status at the end of RunSimulate.
constexpr int ExitFault = 3;

// Scripts and parameter files are small; a larger file is a mistake, not a script.

void PrintScriptError(const std::string& path, const sim::ScriptError& error) {
    // Used for both scripts and parameter files, with the path of whichever file was read.
    PrintError(path + ":" + std::to_string(error.line) + ": " + error.message + "\n");
}

// Raw option values as given. trace defaults to "changes", and an empty params, level2Steps or vcd
// means that option was not given.
struct Arguments {
    std::string ladder;
    std::string script;
    std::string trace = "changes";
    std::vector<std::string> watch;
    std::string params;
    std::string level2Steps;
    std::string vcd;
    bool code = false;
};

// The code to run: the ladder converted, or a code file; nothing after the reason was printed.
std::optional<sim::CodeImage> LoadCode(const Arguments& a) {
    // --code, or a name that NamesCodeFile accepts, reads the file as code and skips conversion
    // entirely.
    if (a.code || NamesCodeFile(a.ladder)) {
        std::string bytes;
        if (auto problem = ReadBounded(a.ladder, bytes, MaxCodeFileBytes, "a code file")) {
            Trouble(*problem);
            return std::nullopt;
        }
        // ReadCodeFile yields either a CodeImage or a LoadError.
        auto read = sim::ReadCodeFile(bytes);
        if (const auto* error = std::get_if<sim::LoadError>(&read)) {
            // A code file that reads but does not decode is reported as a read problem naming the
            // ladder path.
            Trouble(FileProblem{FileProblem::Action::Read, a.ladder, error->Describe()});
            return std::nullopt;
        }
        return std::get<sim::CodeImage>(std::move(read));
    }
    DocumentSession session(Reporting::Plain);
    // Open or Convert has already reported the failure. A ladder that does not convert therefore
    // ends with ExitTrouble here, not with status 1 as in convert.
    if (!session.Open(a.ladder) || !session.Convert()) {
        return std::nullopt;
    }
    return sim::ImageFromCompiler(session.doc->compiler);
}

} // namespace

int RunSimulate(std::span<const std::string> arguments) {
    CommandParser parser("simulate", Help);
    Arguments a;
    parser.AddOperand("LADDER", a.ladder);
    parser.AddOperand("SCRIPT", a.script);
    // The Throw policy makes a repeated --trace a parse error instead of silently keeping one
    // value.
    parser.app.add_option("--trace", a.trace)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    // The delimiter splits a value such as "X000.1,R100" into separate addresses, and repeated
    // --watch options add more.
    parser.app.add_option("--watch", a.watch)->delimiter(',');
    parser.AddFileOption("--params", a.params, "parameter values");
    parser.app.add_option("--level2-steps", a.level2Steps)
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    parser.AddFileOption("--vcd", a.vcd, "the waveform");
    parser.app.add_flag("--code", a.code);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }

    sim::RunSettings settings;
    // Mode names are matched exactly; anything else, such as "Changes", is a usage error.
    if (a.trace == "changes") {
        settings.trace = sim::TraceMode::Changes;
    } else if (a.trace == "ticks") {
        settings.trace = sim::TraceMode::Ticks;
    } else if (a.trace == "none") {
        settings.trace = sim::TraceMode::None;
    } else {
        return UsageError("simulate", "option '--trace' takes changes, ticks or none");
    }
    for (const std::string& text : a.watch) {
        const std::optional<sim::Addr> addr = sim::ParseAddr(text);
        if (!addr) {
            return UsageError("simulate", "'" + text + "' is not an address to watch");
        }
        settings.watch.push_back(*addr);
    }
    // The limit is checked after every address has parsed, so an unparsable address is reported
    // first.
    if (settings.watch.size() > sim::MaxExpectedAddresses) {
        return UsageError("simulate", "more than " + std::to_string(sim::MaxExpectedAddresses) +
                                          " addresses to watch");
    }
    std::optional<int> level2Steps;
    if (!a.level2Steps.empty()) {
        // At most nine digits keeps the value below 1000000000, within int range, so stoi cannot
        // overflow. A sign is refused: "-5" and "12345678901" both fail.
        const bool digits = a.level2Steps.size() <= 9 &&
                            a.level2Steps.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) {
            return UsageError("simulate", "option '--level2-steps' takes a whole number");
        }
        level2Steps = std::stoi(a.level2Steps);
    }
    if (!a.vcd.empty()) {
        // Standard output carries the trace lines printed through PrintOut, so the VCD needs a
        // real file.
        if (a.vcd == StandardOutputName) {
            return UsageError("simulate", "--vcd needs a file; standard output carries the trace");
        }
        // An empty params means no file was given and is skipped. Comparing against every input
        // stops the dump from replacing a file that is read.
        for (const std::string* input : {&a.ladder, &a.script, &a.params}) {
            if (!input->empty() && SameFile(a.vcd, *input)) {
                return UsageError("simulate", "'" + a.vcd + "' is one of the files read");
            }
        }
    }

    const std::optional<sim::CodeImage> image = LoadCode(a);
    if (!image) {
        return ExitTrouble;
    }
    // Code that cannot run is refused, naming the ladder path, before the script is even read.
    auto loaded = sim::Program::Load(*image);
    if (const auto* error = std::get_if<sim::LoadError>(&loaded)) {
        return Trouble("cannot run '" + a.ladder + "': " + error->Describe());
    }

    std::string scriptText;
    if (auto problem = ReadBounded(a.script, scriptText, sim::MaxScriptBytes, "a script")) {
        return Trouble(*problem);
    }
    auto readScript = sim::ReadScript(scriptText);
    if (const auto* error = std::get_if<sim::ScriptError>(&readScript)) {
        PrintScriptError(a.script, *error);
        return ExitTrouble;
    }
    const sim::Script& script = std::get<sim::Script>(readScript);

    std::vector<sim::Assignment> parameters;
    if (!a.params.empty()) {
        std::string text;
        // Parameter files share the script size limit.
        if (auto problem = ReadBounded(a.params, text, sim::MaxScriptBytes, "a parameter file")) {
            return Trouble(*problem);
        }
        auto read = sim::ReadParameters(text);
        if (const auto* error = std::get_if<sim::ScriptError>(&read)) {
            PrintScriptError(a.params, *error);
            return ExitTrouble;
        }
        parameters = std::get<std::vector<sim::Assignment>>(std::move(read));
    }

    // ScriptMachineOptions combines the script's options with level2Steps, which is empty when the
    // option was not given.
    sim::Machine machine(std::get<sim::Program>(std::move(loaded)),
                         sim::ScriptMachineOptions(script, level2Steps));
    // Parameters are written after the machine is built and before the script runs, so the first
    // tick already sees them.
    for (const sim::Assignment& parameter : parameters) {
        machine.Write(parameter.addr, parameter.value);
    }
    // Set only when a VCD path was given; it tells RunScript to fill result.vcd.
    settings.vcd = !a.vcd.empty();
    // Trace lines go to standard output through PrintOut as the run proceeds.
    const sim::RunResult result = sim::RunScript(machine, script, settings, PrintOut);

    // Example: three failed expectations give 1; a VCD write failure then replaces it with
    // ExitTrouble, and a fault replaces either with 3.
    int status = result.failed > 0 ? ExitExpectationFailed : ExitSuccess;
    if (settings.vcd) {
        // The VCD is written even when expectations failed or a fault occurred, so the waveform of
        // a failing run is kept.
        if (auto problem = ReplaceFile(a.vcd, result.vcd)) {
            Trouble(*problem);
            status = ExitTrouble;
        }
    }
    if (result.fault) {
        PrintError("velmora-cli: run-time fault " + result.fault->Describe() + "\n");
        status = ExitFault;
    }
    return status;
}

} // namespace velmora::cli
