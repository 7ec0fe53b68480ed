#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// Exit statuses shared by every command.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitConversionFailed = 1,
    // Bad arguments, a ladder that cannot be read or is malformed, a file that cannot be written.
    ExitTrouble = 2,
};

// A command: its name on the command line, its operands for the overview, a one-line summary
// and the function that runs it with the arguments after its name.
struct Command {
    std::string_view name;
    std::string_view operands;
    std::string_view summary;
    int (*run)(std::span<const std::string> arguments);
};

// An option a command accepts; "--name VALUE" and "--name=VALUE" when it takes a value.
struct OptionSpec {
    std::string_view name; // with its dashes
    bool takesValue = false;
};

struct ParsedArguments {
    bool help = false;
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> values; // option name -> value or ""

    bool Has(std::string_view option) const { return values.find(option) != values.end(); }
    // The value of an option that was given, else nullptr.
    const std::string* Value(std::string_view option) const;
};

// Splits a command's arguments into options and operands. "--help" anywhere asks for the
// command's help; "--" ends the options, so a file may be called "--il". The operands named
// (e.g. "LADDER") are all required unless help was asked for, and no others are taken. A usage
// error is reported on standard error and gives nothing.
std::optional<ParsedArguments> ParseArguments(std::string_view command,
                                              std::span<const std::string> arguments,
                                              std::span<const OptionSpec> options,
                                              std::span<const std::string_view> operands);

// Reports a usage error of a command and returns ExitTrouble.
int UsageError(std::string_view command, std::string_view message);
// Reports trouble that is not about the arguments ("velmora-cli: message") and returns
// ExitTrouble.
int Trouble(std::string_view message);

void PrintOut(std::string_view text);
void PrintError(std::string_view text);

// Whether two paths name the same file: the same text, or the same existing file however it is
// spelt.
bool SameFile(const std::string& a, const std::string& b);

// Writes a whole file atomically; a failure is reported on standard error.
bool WriteOutputFile(const std::string& path, std::string_view bytes);

} // namespace velmora::cli
