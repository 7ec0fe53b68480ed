#include "shell/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ostream>
#include <string_view>

namespace velmora {

namespace {

bool sameSwitch(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The options the toolkit and its X11 platform take out of the command line when they start
// (with one dash or two), and whether each takes the next word as its value.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};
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
    if (word.size() < 2 || word[0] != '-') {
        return nullptr;
    }
    word.remove_prefix(word[1] == '-' ? 2 : 1);
    const std::size_t equals = word.find('=');
    valueIncluded = equals != std::string_view::npos;
    const std::string_view name = word.substr(0, equals);
    for (const ToolkitOption& option : ToolkitOptions) {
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

} // namespace

ShellCommand parseCommandLine(const std::vector<std::string>& arguments) {
    using Action = ShellCommand::Action;
    ShellCommand command;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool option = !optionsEnded && !argument.empty() && argument[0] == '-';
        if (option && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Help, version and mistakes end the reading: the first of them is the answer.
        if (option && (argument == "--help" || argument == "-h")) {
            return ending(Action::Help);
        }
        if (option && argument == "--version") {
            return ending(Action::Version);
        }
        if (!optionsEnded && argument.size() > 1 && (argument[0] == '/' || argument[0] == '-')) {
            const std::string_view name = std::string_view(argument).substr(1);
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
        if (option) {
            bool valueIncluded = false;
            if (const ToolkitOption* toolkit = toolkitOption(argument, valueIncluded)) {
                if (toolkit->takesValue && !valueIncluded) {
                    ++i;
                }
                continue;
            }
            return ending(Action::Mistake, argument);
        }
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
           "The toolkit's own options (-platform NAME, -style NAME, -display DISPLAY, ...) are\n"
           "taken as well. velmora-cli converts ladder files without a display.\n";
}

std::optional<int> answerWithoutDisplay(const ShellCommand& command, std::ostream& out,
                                        std::ostream& err) {
    switch (command.action) {
    case ShellCommand::Action::Help:
        out << usageText();
        return 0;
    case ShellCommand::Action::Version:
        out << "velmora " VELMORA_VERSION "\n";
        return 0;
    case ShellCommand::Action::Mistake:
        err << "velmora: unknown option '" << command.mistake << "'\n" << usageText();
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace velmora
