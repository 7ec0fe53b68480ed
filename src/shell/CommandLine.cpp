// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <ostream>
#include <string_view>

namespace velmora {

namespace {

// Compares two switch names letter by letter without regard to case, so "UNREGSERVER" matches
// "unregserver". The sizes are checked first because std::equal reads as many characters from b as
// a has. Each char goes through unsigned char because std::tolower is undefined for negative
// values other than EOF.
bool sameSwitch(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The options the toolkit and its X11 platform take out of the command line when they start
// (with one dash or two), and whether each takes the next word as its value.
struct ToolkitOption {
    // The name as written after its dashes and before any '='.
    std::string_view name;
    // True when the option needs a value, given either after '=' or as the next word.
    bool takesValue;
};
// The list is searched in order and the first match is taken. No name appears twice, so the order
// does not change the result.
constexpr std::array ToolkitOptions{
    ToolkitOption{"platform", true},
    ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true},
    ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true},
    ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true},
    ToolkitOption{"session", true},
    ToolkitOption{"display", true},
    ToolkitOption{"geometry", true},
    ToolkitOption{"name", true},
    ToolkitOption{"title", true},
    ToolkitOption{"visual", true},
    ToolkitOption{"style", true},
    ToolkitOption{"stylesheet", true},
    ToolkitOption{"reverse", false},
    ToolkitOption{"widgetcount", false},
    ToolkitOption{"testability", false},
    ToolkitOption{"nograb", false},
    ToolkitOption{"dograb", false},
};

// The toolkit option a word names ("-style", "--style" or "-style=fusion"); null for none.
const ToolkitOption* toolkitOption(std::string_view word, bool& valueIncluded) {
    // A lone "-", an empty word and any word not starting with a dash are never toolkit options.
    if (word.size() < 2 || word[0] != '-') {
        return nullptr;
    }
    // Strips one or two dashes. "---style" becomes "-style", which matches no name, so the word
    // counts as a mistake.
    word.remove_prefix(word[1] == '-' ? 2 : 1);
    // The name stops at the first '='. When there is none, substr(0, npos) keeps the whole word,
    // and valueIncluded records whether '=' was found.
    const std::size_t equals = word.find('=');
    valueIncluded = equals != std::string_view::npos;
    const std::string_view name = word.substr(0, equals);
    for (const ToolkitOption& option : ToolkitOptions) {
        // An option that takes no value is not matched when written with one, so "-reverse=1"
        // returns null and the caller reports it as a mistake.
        if (option.name == name && (option.takesValue || !valueIncluded)) {
            return &option;
        }
    }
    return nullptr;
}

// A command that ends the program before it starts: nothing else on the line counts.
ShellCommand ending(ShellCommand::Action action, const std::string& mistake = {}) {
    ShellCommand command;
    command.action = action;
    command.mistake = mistake;
    return command;
}

// The value of an export option written "--name VALUE" or "--name=VALUE"; i moves past it.
// Nothing when the word is not that option; an empty value when it has none.
std::optional<std::string> exportOption(std::string_view name,
                                        const std::vector<std::string>& arguments, std::size_t& i) {
    // The exact word takes the next argument as its value, even one that begins with '-': "--dpi
    // --symbol-names" sets the dpi to "--symbol-names". At the end of the line the value is empty,
    // and the caller reports that as a missing value.
    const std::string_view word = arguments[i];
    if (word == name) {
        return i + 1 < arguments.size() ? arguments[++i] : std::string();
    }
    // A longer word matches only when '=' follows the name directly, so "--dpifoo" is not this
    // option. "--dpi=" gives an empty value.
    if (word.size() > name.size() && word.substr(0, name.size()) == name &&
        word[name.size()] == '=') {
        return std::string(word.substr(name.size() + 1));
    }
    return std::nullopt;
}

} // namespace

// Reads the words in a single pass. The loop index also moves forward inside the loop whenever an
// option takes the next word. The order of the checks below matters: "--", help, version,
// --export, the export options, desktop switches, toolkit options, then plain words.
ShellCommand parseCommandLine(const std::vector<std::string>& arguments) {
    using Action = ShellCommand::Action;
    ShellCommand command;
    std::vector<std::string> words;
    bool optionsEnded = false;
    // The first export option, which needs --export, and the first word an export does not take.
    bool exporting = false;
    std::string exportOnly;
    std::string stray;
    ShellCommand::ExportRequest& request = command.exportRequest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A word is an option only before "--" and only when it begins with '-'. Words beginning
        // with '/' are handled by the switch check further down.
        const bool option = !optionsEnded && !argument.empty() && argument[0] == '-';
        // The first "--" is consumed. After it, "option" is always false, so a second "--" is
        // taken as a file name.
        if (option && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Help, version and mistakes end the reading: the first of them is the answer.
        if (option && (argument == "--help" || argument == "-h")) {
            // The first help, version or mistake word decides the result, whatever came before it.
            // With "-x --help" the mistake is reported, because it is met first.
            return ending(Action::Help);
        }
        if (option && argument == "--version") {
            return ending(Action::Version);
        }
        // Only the first --export is taken here. A later "--export" reaches the toolkit check,
        // matches no name, and is reported as a mistake.
        if (option && argument == "--export" && !exporting) {
            exporting = true;
            // Needs two words after --export. When fewer are left, the problem is recorded and
            // reading stops. The words after it are then never looked at, and the Export result is
            // still built below.
            if (i + 2 >= arguments.size()) {
                command.exportProblem = "cannot export: --export needs a ladder file and an "
                                        "output file";
                break;
            }
            // Both words are taken as written, even when they begin with '-'.
            request.ladder = arguments[++i];
            request.output = arguments[++i];
            continue;
        }
        if (option) {
            // Keeps the index of the option word itself, because exportOption may move i onto its
            // value.
            const std::size_t at = i;
            std::optional<std::string> value;
            if ((value = exportOption("--rows", arguments, i))) {
                request.rows = *value;
            } else if ((value = exportOption("--dpi", arguments, i))) {
                request.dpi = *value;
            } else if (argument == "--symbol-names") {
                request.symbolNames = true;
                // --symbol-names takes no value. An empty value only marks that the word matched.
                value = "";
            }
            if (value) {
                if (exportOnly.empty()) {
                    // Records the name of the first export option, without any "=VALUE":
                    // "--dpi=300" gives "--dpi". This name is used in every later export message.
                    exportOnly = arguments[at].substr(0, arguments[at].find('='));
                }
                // Records a missing value only when no problem is recorded yet, so the first
                // problem found is the one reported.
                if (value->empty() && argument != "--symbol-names" &&
                    command.exportProblem.empty()) {
                    command.exportProblem = "cannot export: " + exportOnly + " needs a value";
                }
                // Export options never reach the words list, so they are not counted as files to
                // open.
                continue;
            }
        }
        // Desktop switches are matched only before "--". Because the word must have at least two
        // characters, a bare "/" is a file. A path such as "/home/a.lad" matches none of the names
        // and falls through to be taken as a file.
        if (!optionsEnded && argument.size() > 1 && (argument[0] == '/' || argument[0] == '-')) {
            const std::string_view name = std::string_view(argument).substr(1);
            // stray keeps the first switch or plain word. It is used only to reject such a word
            // when the line is an export.
            if (stray.empty() &&
                (sameSwitch(name, "pt") || sameSwitch(name, "p") || sameSwitch(name, "dde") ||
                 sameSwitch(name, "Unregister") || sameSwitch(name, "unregserver"))) {
                stray = argument;
            }
            // A switch only sets the action; its file is the first plain word on the line,
            // wherever that word stands. When two switches are given, the later one wins: "/p /pt"
            // gives PrintTo.
            if (sameSwitch(name, "pt")) {
                command.action = Action::PrintTo;
                continue;
            }
            if (sameSwitch(name, "p")) {
                command.action = Action::Print;
                continue;
            }
            if (sameSwitch(name, "dde")) {
                command.action = Action::DdeOpen;
                continue;
            }
            if (sameSwitch(name, "Unregister") || sameSwitch(name, "unregserver")) {
                command.action = Action::Unregister;
                continue;
            }
        }
        // Any word with '-' that nothing above consumed must be a toolkit option. Otherwise the
        // whole line ends as a mistake naming that word.
        if (option) {
            bool valueIncluded = false;
            if (const ToolkitOption* toolkit = toolkitOption(argument, valueIncluded)) {
                const std::size_t equals = argument.find('=');
                // With '=', the value is everything after the first '=': "-platform=offscreen"
                // gives "offscreen".
                std::string value = valueIncluded ? argument.substr(equals + 1) : std::string();
                // "-platform offscreen" consumes the next word as the value. When the option is
                // the last word, the value is empty.
                if (toolkit->takesValue && !valueIncluded) {
                    ++i;
                    value = i < arguments.size() ? arguments[i] : std::string();
                }
                // Only -platform is kept. Every other toolkit option is skipped here, along with
                // its value.
                if (toolkit->name == "platform") {
                    command.platform = value;
                }
                continue;
            }
            return ending(Action::Mistake, argument);
        }
        if (stray.empty()) {
            stray = argument;
        }
        // The first plain word is always fileName. Under PrintTo, the next three plain words fill
        // the printer, driver and port in that order, and any further words fill none of them.
        // Every plain word still goes into words.
        if (command.fileName.empty()) {
            command.fileName = argument;
        } else if (command.action == Action::PrintTo) {
            if (command.printerName.empty()) {
                command.printerName = argument;
            } else if (command.driverName.empty()) {
                command.driverName = argument;
            } else if (command.portName.empty()) {
                command.portName = argument;
            }
        }
        words.push_back(argument);
    }
    // Any export option turns the whole line into an export, even without --export. The new
    // command keeps only the request, the platform and the problem, dropping the files and the
    // switch action.
    if (exporting || !exportOnly.empty()) {
        // An export opens and prints nothing: a word it does not take is a mistake of it.
        ShellCommand result;
        result.action = Action::Export;
        result.exportRequest = command.exportRequest;
        result.platform = command.platform;
        result.exportProblem = command.exportProblem;
        // Export options given without --export are reported under the name of the first of them.
        if (!exporting) {
            result.exportProblem = "cannot export: " + exportOnly + " needs --export LADDER OUT";
        } else if (result.exportProblem.empty() && !stray.empty()) {
            result.exportProblem = "cannot export: '" + stray + "' is not one of its arguments";
        }
        return result;
    }
    // Plain words become files to open only when no switch was given. Under a switch, fileNames
    // stays empty and only fileName and the printer words are used.
    if (command.action == Action::Nothing && !words.empty()) {
        command.action = Action::Open;
        command.fileNames = std::move(words);
    }
    return command;
}

std::string usageText() {
    return "Usage: velmora [OPTION]... [FILE]...\n"
           "Edits and converts the PLC ladder diagrams of CNC machine tools.\n"
           "\n"
           "Opens each FILE, in the editor already running on this display if there is one.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  --version      show the version and exit\n"
           "  --             take every later argument as a FILE\n"
           "  /p FILE        print FILE and exit\n"
           "  /pt FILE PRINTER [DRIVER [PORT]]\n"
           "                 print FILE on the named printer and exit\n"
           "  /dde FILE      open FILE as the desktop does\n"
           "  /Unregister    exit at once (the desktop registration belongs to the package)\n"
           "\n"
           "  --export LADDER OUT [--rows FIRST-LAST] [--dpi N] [--symbol-names]\n"
           "                 write LADDER's printed pages to OUT and exit, without a display:\n"
           "                 a PDF file of every page, or an SVG or PNG file per page\n"
           "                 (OUT-001.png, ...; one page keeps the name), by OUT's extension;\n"
           "                 --rows prints only those rows (counted from 1), --dpi sets the\n"
           "                 size of SVG and PNG pages (default 150), --symbol-names draws\n"
           "                 each contact's and coil's symbol comment under it\n"
           "\n"
           "The toolkit's own options (-platform NAME, -style NAME, -display DISPLAY, ...) are\n"
           "taken as well. velmora-cli converts ladder files without a display.\n";
}

// Status 0 means the request was answered and 2 means a usage mistake. An export with no problem
// returns nothing, so the caller goes on to carry it out.
std::optional<int> answerWithoutDisplay(const ShellCommand& command, std::ostream& out,
                                        std::ostream& err) {
    switch (command.action) {
    case ShellCommand::Action::Help:
        out << usageText();
        return 0;
    case ShellCommand::Action::Version:
        // VELMORA_VERSION is joined to the literals next to it at compile time, so it must be
        // defined as a string literal.
        out << "velmora " VELMORA_VERSION "\n";
        return 0;
    case ShellCommand::Action::Mistake:
        err << "velmora: unknown option '" << command.mistake << "'\n" << usageText();
        return 2;
    case ShellCommand::Action::Export:
        if (!command.exportProblem.empty()) {
            err << "velmora: " << command.exportProblem << "\n";
            return 2;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace velmora
